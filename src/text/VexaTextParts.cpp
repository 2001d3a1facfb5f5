/*
 * Keeps the text part's record whole while it is created, copied, given a new decoration, stored
 * and loaded. Each fill has a picture pointer and an imageItem flag in its decoration record, and
 * the methods here change the two together so that the flag tells whether a picture is held.
 * Copying and SetDecoration both take pictures through AttachFillImages, while loading makes new
 * ones. Serialize writes and reads the fields in one fixed order, and after a load it sets the
 * state that the file does not hold.
 */
#include "text/VexaTextParts.h"

#include "engine/ArchiveHelpers.h"
#include "engine/Geometry.h"
#include "engine/PartKindServices.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/HeldFileVersion.h"
#include "text/TextBlockArchive.h"

#include <cmath>

// The schema number stays 0; Serialize tells older files apart through GetHeldFileVersion instead.
IMPLEMENT_SERIAL(CVexaTextParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// Files from this version on hold the 24-byte character block and the box's data.
constexpr int kFrameDataVersion = 0x310;
// World units per inch far beyond any device the text is laid out for.
constexpr double kMaxReference = 100000.0;

} // namespace

// The blocks start as their records do: zeros but for the outline list's grey layers. The
// creator copies the document's default blocks over them, or a reader fills them. The box
// starts empty: a text shows no box until one is given to it.
CVexaTextParts::CVexaTextParts() {
    m_frame.m_line.style = 0;
    m_frame.m_fill.type = 0;
}

CVexaTextParts::CVexaTextParts(const CVexaTextParts& source, int share)
    : CVxRectParts(source), m_reference(source.m_reference), m_text(source.m_text),
      m_decoration(source.m_decoration), m_deformation(source.m_deformation),
      m_character(source.m_character), m_autoArch(source.m_autoArch),
      m_layoutReady(source.m_layoutReady), m_refitPending(source.m_refitPending),
      m_envelope(source.m_envelope), m_frameMargin(source.m_frameMargin),
      m_layoutFrame(source.m_layoutFrame) {
    // The initialisers have copied the source's imageItem flags but no pictures; this call takes
    // the pictures and sets the flags to match.
    AttachFillImages(source.m_decoration, source.m_letterImage, source.m_shadowImage, share);
    source.m_frame.CopyTo(&m_frame, share);
    if (source.m_imageFrame != nullptr) {
        // The picture frame is cloned whatever share says, so each part owns a frame object of its
        // own.
        m_imageFrame.reset(source.m_imageFrame->Clone());
    }
}

CVexaTextParts::~CVexaTextParts() {
    ReleaseFillImage(0);
    ReleaseFillImage(1);
    m_frame.ClearGeometry();
}

CVxParts* CVexaTextParts::Clone() const {
    return Clone(1);
}

// The copy is allocated with new and belongs to the caller.
CVexaTextParts* CVexaTextParts::Clone(int share) const {
    return new CVexaTextParts(*this, share);
}

// Any selector but 0 means the shadow fill. The flag is cleared along with the picture so that the
// record does not announce one that is gone.
void CVexaTextParts::ReleaseFillImage(int selector) {
    ReleasePicture(selector == 0 ? m_letterImage : m_shadowImage);
    (selector == 0 ? m_decoration.letterFill : m_decoration.shadowFill).imageItem = 0;
}

// The two picture pointers are overwritten without being released. A caller must have released or
// saved the old ones, as SetDecoration does; in the copy constructor they are still null.
void CVexaTextParts::AttachFillImages(const TextDecorationBlock& block, CVxImageItem* letter,
                                      CVxImageItem* shadow, int share) {
    const auto take = [share](const TextFillRecord& fill, CVxImageItem* item,
                              TextFillRecord& own) -> CVxImageItem* {
        CVxImageItem* held =
            HasImageFill(fill) && item != nullptr ? PictureForCopy(item, share) : nullptr;
        own.imageItem = held != nullptr ? 1 : 0;
        return held;
    };
    m_letterImage = take(block.letterFill, letter, m_decoration.letterFill);
    m_shadowImage = take(block.shadowFill, shadow, m_decoration.shadowFill);
}

void CVexaTextParts::SetDecoration(const TextDecorationBlock& block, CVxImageItem* letter,
                                   CVxImageItem* shadow) {
    // The given pictures may be the part's own: the copies are made before they are let go.
    CVxImageItem* oldLetter = m_letterImage;
    CVxImageItem* oldShadow = m_shadowImage;
    // The block goes in before AttachFillImages, which then corrects the imageItem flags in
    // m_decoration. In the opposite order the block's own flags would overwrite them.
    m_decoration = block;
    AttachFillImages(block, letter, shadow, 0);
    ReleasePicture(oldLetter);
    ReleasePicture(oldShadow);
}

// m_envelope is derived from the deformation mode and has to be renewed after the mode changes.
// The return value is the mode, not the flag.
int CVexaTextParts::UpdateDeformFlag() {
    m_envelope = m_deformation.mode == 2 || m_deformation.mode == 3 ? 1 : 0;
    return m_deformation.mode;
}

bool CVexaTextParts::IsBoxed() const {
    return m_frame.m_line.style != 0 || m_frame.m_fill.type != 0 || m_imageFrame != nullptr;
}

// A text already on an arch passes even with a box; otherwise it must be undeformed, have
// m_layoutFrame 0 and show neither box nor picture frame.
bool CVexaTextParts::IsArchable() const {
    if (m_deformation.mode == 1) {
        return true;
    }
    return m_layoutFrame == 0 && m_deformation.mode == 0 && m_frame.m_line.style == 0 &&
           m_frame.m_fill.type == 0 && m_imageFrame == nullptr;
}

DRect CVexaTextParts::FrameBox() const {
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    return box;
}

void CVexaTextParts::SetFrame(double left, double top, double right, double bottom) {
    const DPoint frame[2] = {{left, top}, {right, bottom}};
    SetPoints(frame, 2);
    UpdateDrawPoints();
}

// The draw points are derived from the stored points, so they are rebuilt once, after the whole
// loop.
void CVexaTextParts::OffsetFramePoints(double dx, double dy) {
    for (int i = 0; i < m_pointCount; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
    UpdateDrawPoints();
}

// The order of the fields is the file format. A change to the storing half needs the same change
// in the loading half, with a version test for files that lack the new field.
void CVexaTextParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_reference;
        ar << m_text;
        // The flags are set on a copy, so storing leaves the part unchanged. A flag is 1 only if
        // the fill uses a picture and one is held, which tells the reader whether picture data
        // follows.
        TextDecorationBlock stored = m_decoration;
        stored.letterFill.imageItem = HasImageFill(stored.letterFill) && m_letterImage ? 1 : 0;
        stored.shadowFill.imageItem = HasImageFill(stored.shadowFill) && m_shadowImage ? 1 : 0;
        WriteTextBlock(ar, stored);
        WriteTextBlock(ar, m_deformation);
        WriteCharacterBlock(ar, m_character);
        if (stored.letterFill.imageItem != 0) {
            m_letterImage->Serialize(ar);
        }
        if (stored.shadowFill.imageItem != 0) {
            m_shadowImage->Serialize(ar);
        }
        ar << m_autoArch;
        m_frame.Serialize(ar);
        ar << (m_imageFrame != nullptr ? 1 : 0);
        if (m_imageFrame != nullptr) {
            m_imageFrame->Serialize(ar);
        }
        ArchiveWriteDPoint(ar, m_frameMargin.x, m_frameMargin.y);
        ar << m_layoutFrame;
        return;
    }
    // The part may already hold pictures, and readPicture overwrites the pointers, so the old ones
    // are released first.
    ReleaseFillImage(0);
    ReleaseFillImage(1);
    m_imageFrame.reset();
    ar >> m_reference;
    // Sizes are turned into world units through the reference: a damaged one would make
    // fonts of any size.
    if (!std::isfinite(m_reference) || m_reference <= 0.0 || m_reference > kMaxReference) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    ar >> m_text;
    ReadTextBlock(ar, m_decoration);
    ReadTextBlock(ar, m_deformation);
    if (!std::isfinite(m_deformation.archCentreX) || !std::isfinite(m_deformation.archCentreY)) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    const bool current = GetHeldFileVersion() >= kFrameDataVersion;
    ReadCharacterBlock(ar, m_character, current);
    const auto readPicture = [&ar](TextFillRecord& fill, CVxImageItem*& slot) {
        // A flag on a fill that uses no picture is ignored and nothing is read for it. Any other
        // nonzero flag is normalised to 1 below.
        const bool follows = HasImageFill(fill) && fill.imageItem != 0;
        fill.imageItem = 0;
        if (!follows) {
            return;
        }
        // The new item is in its slot with use count 1 before its data is read, so if reading
        // throws, the part already owns it and its destructor releases it.
        slot = new CVxImageItem;
        slot->m_nUseCount = 1;
        fill.imageItem = 1;
        slot->Serialize(ar);
    };
    readPicture(m_decoration.letterFill, m_letterImage);
    readPicture(m_decoration.shadowFill, m_shadowImage);
    ar >> m_autoArch;
    if (current) {
        m_frame.Serialize(ar);
        int framed = 0;
        ar >> framed;
        if (framed != 0) {
            PartKindServices* kinds = GetPartKindServices();
            std::unique_ptr<CVxParts> frame = kinds ? kinds->CreateImageFrame() : nullptr;
            // Without the picture frame kind the rest of the file cannot be found.
            if (frame == nullptr) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            // The frame is read before it is handed over: if reading throws, the local pointer
            // frees it and m_imageFrame stays null.
            frame->Serialize(ar);
            m_imageFrame = std::move(frame);
        }
        // The margin widens the painted area: a far-off one is damage, like a far-off point.
        ArchiveReadStorableDPoint(ar, m_frameMargin);
        ar >> m_layoutFrame;
    } else {
        m_frame.m_line.style = 0;
        m_frameMargin = {0.0, 0.0};
        m_layoutFrame = 0;
    }
    // None of these values is in the file. The first two are set outright, and UpdateDeformFlag
    // works out m_envelope from the mode just read, so it must come after the deformation block.
    m_layoutReady = 1;
    m_refitPending = 0;
    UpdateDeformFlag();
}
