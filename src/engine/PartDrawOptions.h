// What the document tells every part it draws beyond the device context. Callers that have
// nothing to say pass no record at all; a part then behaves as for a record of zeros.
#pragma once

struct PartDrawOptions {
    // The exclusive-or word the parts hand to CFDC::SetImageFillXorMode before they fill with
    // a picture; set while a block prints with the alternative way of printing images.
    int imageFillXor = 0;
    // Handed to CDIB::Draw as its exclusive-or printing flag.
    int printValue = 0;
    // Non-zero leaves out guides that only help editing, such as the empty-text placeholder.
    int suppressGuides = 0;
};
