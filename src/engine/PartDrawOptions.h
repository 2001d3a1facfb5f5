// What the document tells every part it draws beyond the device context. Callers that have
// nothing to say pass no record at all; a part then behaves as for a record of zeros.
#pragma once

class CVxEventDefine;

struct PartDrawOptions {
    // The exclusive-or word the parts hand to CFDC::SetImageFillXorMode before they fill with
    // a picture; set while a block prints with the alternative way of printing images.
    int imageFillXor = 0;
    // Handed to CDIB::Draw as its exclusive-or printing flag.
    int printValue = 0;
    // Non-zero leaves out guides that only help editing, such as the empty-text placeholder.
    int suppressGuides = 0;
    // The editing environment of the drawing pass, when there is one: the numbering part asks
    // it for the value of the label cell being drawn.
    CVxEventDefine* env = nullptr;
};
