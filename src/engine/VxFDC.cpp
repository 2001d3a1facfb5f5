/*
 * Fills the drawing attributes of a CFDC from a part's line, arrowhead and fill records, or sets
 * the fixed pen for drag feedback. SetAttributes first switches everything off, then turns on what
 * the given records describe, and finally has the whole set validated. Colours, widths and other
 * details of an attribute left off keep their earlier values.
 */
#include "engine/VxFDC.h"

#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "images/VxImageItem.h"

#include <algorithm>

namespace {

double ArrowAngle(const ArrowAttr& arrow) {
    // Kinds 0 to 3 pick from the table, so kind 1 gives 30; any other kind, negative ones
    // included, uses the record's own angle.
    static constexpr double kAngles[] = {15.0, 30.0, 45.0, 60.0};
    if (arrow.angleKind >= 0 && arrow.angleKind < 4) {
        return kAngles[arrow.angleKind];
    }
    return static_cast<double>(arrow.angle);
}

// Heads grow with the line, but never below what a thin line can show.
double ArrowSize(const ArrowAttr& arrow, double lineWidth) {
    // A line of width 2 counts as 5, so kind 2 gives 15; a width of 10 gives 30. Kind 3 takes the
    // record's size and ignores the line.
    const double base = std::max(lineWidth, 5.0);
    switch (arrow.sizeKind) {
    case 0:
        return base;
    case 2:
        return 3.0 * base;
    case 3:
        return arrow.size;
    default:
        return 2.0 * base;
    }
}

} // namespace

void CVxFDC::SetAttributes(const LineAttr* line, const ArrowAttr* arrow, const FillAttr* fill,
                           const CVxImageItem* image, const ImageAdjustSettings* placement) {
    m_lineStyle = 0;
    m_arrowEnds = 0;
    m_fillType = 0;
    if (line != nullptr) {
        m_lineStyle = line->style;
        m_lineWidth = line->width;
        m_lineColour = line->colour;
        if (arrow != nullptr) {
            m_arrowEnds = arrow->ends;
            m_arrowShape = arrow->shape;
            m_arrowAngle = ArrowAngle(*arrow);
            // Needs m_lineWidth, which must therefore be set first.
            m_arrowSize = ArrowSize(*arrow, m_lineWidth);
        }
    }
    if (fill != nullptr) {
        m_fillType = fill->type;
        m_hatchPattern = fill->pattern;
        if (fill->type == 1 || fill->type == 2) {
            m_fillColour = fill->colour1;
        }
        if (fill->type == 2) {
            m_hatchColour = fill->colour2;
        }
        const GradientAttr& from = fill->gradient;
        GradientAttr& to = m_gradient;
        to.kind = from.kind;
        to.resolution = from.resolution;
        to.angle = from.angle;
        to.centre = from.centre;
        to.waveFlags = from.waveFlags;
        to.parameterA = from.parameterA;
        to.parameterB = from.parameterB;
        to.carried[0] = from.carried[0];
        to.carried[1] = from.carried[1];
        to.stopCount = from.stopCount;
        // Limits the copy to eight stops whatever the record says: a count of 12 copies 8, a
        // negative one none.
        const int stops = std::clamp(from.stopCount, 0, 8);
        std::copy_n(from.positions, stops, to.positions);
        std::copy_n(from.colours, stops, to.colours);
        to.repeat = from.repeat;
        // Back to full scale and no offset, so the placement of an earlier image does not carry
        // over to this fill.
        m_imageScaleX = 100;
        m_imageScaleY = 100;
        m_imageOffsetX = 0;
        m_imageOffsetY = 0;
        m_fillImage = nullptr;
        if (image != nullptr) {
            // The handle still belongs to the item, which must outlive the drawing done with it.
            m_fillImage = image->GetDibHandle();
            if (placement != nullptr) {
                m_imageScaleX = placement->frameWidth;
                m_imageScaleY = placement->frameHeight;
                m_imageOffsetX = placement->frameOffsetX;
                m_imageOffsetY = placement->frameOffsetY;
            }
            // The old mask goes first, so an image without a DIB leaves none behind.
            ReleaseImageMask();
            if (const CDIB* dib = image->GetImage()) {
                CDIB::CopyMaskBlock(m_imageMask, dib->GetMask());
            }
        }
    }
    ValidateAttributes();
}

int CVxFDC::SetTrackingPen() {
    // Width 0 is GDI's one-pixel pen at any scale.
    m_lineWidth = 0.0;
    m_lineStyle = 2;
    m_lineColour = 0xFFFFFF;
    m_arrowEnds = 0;
    m_fillType = 0;
    return 0;
}
