// The QR code part: a frame that shows one QR code symbol, made by the application's QR control
// from the text its data builds. Without the control, or when the symbol does not fit its frame,
// it shows a crossed placeholder on screen and prints nothing.
#pragma once

#include "dataparts/QRCodeRecords.h"
#include "engine/DPoint.h"
#include "engine/VxRectParts.h"
#include "platform/base/CSize.h"

class CQRmakerPro;

class CVxQRcodeParts : public CVxRectParts {
    DECLARE_SERIAL(CVxQRcodeParts)

public:
    CVxQRcodeParts() = default;
    CVxQRcodeParts(const CVxQRcodeParts& other);
    CVxQRcodeParts& operator=(const CVxQRcodeParts&) = delete;
    ~CVxQRcodeParts() override;

    // The symbol's side in 0.1 mm (width = height) for settings, or the part's own when null.
    DPoint QRSize(const QRCodeSettings* settings, bool withQuietZone) const;
    // QRSize of the part's settings with the quiet zone exactly when it is drawn white, truncated.
    CSize MeasureSize(CDC* dc) const;
    // Has the control draw text into the frame; TRUE when the control was asked to draw.
    BOOL RenderToDC(const CString& text, CDC* dc, CVxEventDefine* env, bool omitScreenMarks);

    void Serialize(CArchive& ar) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    void RestoreStandardRatio() override;
    // data is the editing environment, or null: then the frame becomes 10.1 mm square.
    void SetNaturalSize(const void* data) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    CVxParts* Clone() const override;

    QRCodeData qrData;
    QRCodeSettings qrSettings;

private:
    // The first version the automatic search tries.
    int FirstVersion() const;
    void FindVersion(CDC* dc, CQRmakerPro& control, const CString& text);
    void FitCellSize(const DRect& box);
    void DrawPlaceholder(CDC* dc, const DRect& box, CVxEventDefine* env, bool omitScreenMarks);
};
