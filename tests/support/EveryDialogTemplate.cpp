#include "support/EveryDialogTemplate.h"

#include "platform/ui/ResourceTables.h"

// The registration functions, declared here: their headers' id enums clash when one file
// includes them all.
void AfxRegisterPrintingDialogTemplate();
void RegisterArrangeDialogTemplate();
void RegisterBackgroundPageTemplates();
void RegisterBarcodePageTemplate();
void RegisterBrowserResources();
void RegisterCalendarSheetTemplates();
void RegisterDecoSelectDialogTemplate();
void RegisterDibBokashiPageTemplate();
void RegisterDibBrightPageTemplate();
void RegisterDibCheckPageTemplate();
void RegisterDibColorPageTemplate();
void RegisterDibCutOutPageTemplates();
void RegisterDibEffectPageTemplate();
void RegisterDibFilterPageTemplate();
void RegisterDibFramePageTemplate();
void RegisterDibFreelineDialogTemplate();
void RegisterDibStylePageTemplate();
void RegisterDibToneCurvePageTemplate();
void RegisterDibTransPageTemplate();
void RegisterEnvEtcDialogTemplate();
void RegisterFigureSheetTemplates();
void RegisterFontHenkeiPageTemplate();
void RegisterFontInputPageTemplate();
void RegisterFontLinePageTemplate();
void RegisterFontOutlinePageTemplate();
void RegisterFontStylePageTemplate();
void RegisterGradientDialogTemplates();
void RegisterGridDialogTemplate();
void RegisterHotBarResources();
void RegisterImageReplaceDialogTemplate();
void RegisterInputYearDialogTemplate();
void RegisterLoadBorderDialogTemplate();
void RegisterNumberingPageTemplate();
void RegisterObjectListResources();
void RegisterPaletteResources();
void RegisterPaperFormResources();
void RegisterPolyDialogTemplate();
void RegisterPositionDialogTemplates();
void RegisterPrintDialogResources();
void RegisterQRPageTemplate();
void RegisterSampleTextDialogTemplate();
void RegisterScannerDialogTemplates();
void RegisterScheduleDialogTemplate();
void RegisterScheduleFilesDialogTemplate();
void RegisterScheduleNameDialogTemplate();
void RegisterSelectPartsDialogTemplate();
void RegisterSheetDialogTemplates();
void RegisterShellResources();
void RegisterSlotPageTemplate();
void RegisterTableDialogTemplates();
void RegisterTextFillPageTemplates();
void RegisterToolBarResources();

std::vector<const DialogTemplate*> EveryDialogTemplate() {
    for (void (*registration)() : {
             &AfxRegisterPrintingDialogTemplate,
             &RegisterArrangeDialogTemplate,
             &RegisterBackgroundPageTemplates,
             &RegisterBarcodePageTemplate,
             &RegisterBrowserResources,
             &RegisterCalendarSheetTemplates,
             &RegisterDecoSelectDialogTemplate,
             &RegisterDibBokashiPageTemplate,
             &RegisterDibBrightPageTemplate,
             &RegisterDibCheckPageTemplate,
             &RegisterDibColorPageTemplate,
             &RegisterDibCutOutPageTemplates,
             &RegisterDibEffectPageTemplate,
             &RegisterDibFilterPageTemplate,
             &RegisterDibFramePageTemplate,
             &RegisterDibFreelineDialogTemplate,
             &RegisterDibStylePageTemplate,
             &RegisterDibToneCurvePageTemplate,
             &RegisterDibTransPageTemplate,
             &RegisterEnvEtcDialogTemplate,
             &RegisterFigureSheetTemplates,
             &RegisterFontHenkeiPageTemplate,
             &RegisterFontInputPageTemplate,
             &RegisterFontLinePageTemplate,
             &RegisterFontOutlinePageTemplate,
             &RegisterFontStylePageTemplate,
             &RegisterGradientDialogTemplates,
             &RegisterGridDialogTemplate,
             &RegisterHotBarResources,
             &RegisterImageReplaceDialogTemplate,
             &RegisterInputYearDialogTemplate,
             &RegisterLoadBorderDialogTemplate,
             &RegisterNumberingPageTemplate,
             &RegisterObjectListResources,
             &RegisterPaletteResources,
             &RegisterPaperFormResources,
             &RegisterPolyDialogTemplate,
             &RegisterPositionDialogTemplates,
             &RegisterPrintDialogResources,
             &RegisterQRPageTemplate,
             &RegisterSampleTextDialogTemplate,
             &RegisterScannerDialogTemplates,
             &RegisterScheduleDialogTemplate,
             &RegisterScheduleFilesDialogTemplate,
             &RegisterScheduleNameDialogTemplate,
             &RegisterSelectPartsDialogTemplate,
             &RegisterSheetDialogTemplates,
             &RegisterShellResources,
             &RegisterSlotPageTemplate,
             &RegisterTableDialogTemplates,
             &RegisterTextFillPageTemplates,
             &RegisterToolBarResources,
         }) {
        registration();
    }
    return RegisteredDialogTemplates();
}
