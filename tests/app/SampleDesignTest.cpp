// The sample design shipped in data/ is made by the program's own document code: a sheet of
// ten business cards, each with a name, a title and an address in decorated text. This test makes
// it again and compares; when the document file's form changes on purpose, run it with
// VX_WRITE_SAMPLE=1 to write the new sample into data/.
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "print/PaperFormFiles.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace {

const char* const kSampleFile = VX_DATA_DIR "/sample2010.mv1";

// The business-card form of the shipped paper list.
bool FindCardForm(CSheetForm& form) {
    SheetFormList forms;
    if (!LoadFormFile(forms, VX_DATA_DIR "/Zelnar5V.SFT", TRUE, nullptr)) {
        return false;
    }
    for (const CSheetForm& f : forms) {
        if (f.productName == SJ("名刺10面 白無地")) {
            form.CopyFrom(f);
            return true;
        }
    }
    return false;
}

CVexaTextParts* CardText(const char* text, double left, double top, int size, COLORREF colour) {
    auto* part = new CVexaTextParts;
    part->m_text = SJ(text);
    const CString face = SJ("ＭＳ ゴシック");
    std::memcpy(part->m_decoration.faceName, face.c_str(), face.GetLength());
    part->m_decoration.size = static_cast<std::uint16_t>(size);
    part->m_decoration.letterFill.type = 1;
    part->m_decoration.letterFill.colour1 = colour;
    part->m_character.adjust = 1;
    // The frame the text fills: the advance of a full-width character is its size.
    const double em = size * 254.0 / 720.0;
    const double width = em * static_cast<double>(SJ(text).GetLength()) / 2.0;
    part->SetFrame(left, top, left + width, top + em);
    part->m_layoutReady = 1;
    return part;
}

// A name with a shadow and two outline layers, a title on a coloured box, and an address.
void AddCardTexts(CVexaroDoc& doc) {
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CVxPartsList* page = doc.GetPage(p);
        CVexaTextParts* name = CardText("山田 花子", -380, -120, 300, RGB(30, 50, 140));
        TextOutlineList& list = name->m_decoration.outlines;
        list.flags = DecoratedTextRenderer::kLayeredOutline;
        list.layerCount = 2;
        list.layers[0] = {20, 0, RGB(255, 255, 255)};
        list.layers[1] = {20, 0, RGB(120, 170, 230)};
        name->m_decoration.shadowOn = 1;
        name->m_decoration.shadowOffsetX = 6;
        name->m_decoration.shadowOffsetY = 6;
        name->m_decoration.shadowFill.type = 1;
        name->m_decoration.shadowFill.colour1 = RGB(180, 180, 190);
        page->AddPart(name);
        CVexaTextParts* title = CardText("デザイン室", -380, -220, 120, RGB(255, 255, 255));
        title->m_frame.m_fill.type = 1;
        title->m_frame.m_fill.colour1 = RGB(30, 50, 140);
        title->m_frameMargin = {12.0, 6.0};
        page->AddPart(title);
        page->AddPart(CardText("東京都千代田区丸の内一丁目", -380, 130, 100, RGB(60, 60, 60)));
        page->AddPart(CardText("TEL 03-0000-0000", -380, 180, 100, RGB(60, 60, 60)));
    }
}

std::string MakeSample(const TempDir& dir) {
    HeadlessDocumentHost host;
    NewDesignPaper paper;
    if (!FindCardForm(paper.form)) {
        return {};
    }
    CVexaroDoc doc;
    host.data.newDesignPaper = &paper;
    EXPECT_TRUE(doc.OnNewDocument());
    host.data.newDesignPaper = nullptr;
    AddCardTexts(doc);
    const std::string path = dir / "sample.mv1";
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    return TempDir::Read(path);
}

} // namespace

TEST(SampleDesign, ShippedSampleIsWhatTheDocumentCodeWrites) {
    TempDir dir;
    const std::string made = MakeSample(dir);
    ASSERT_FALSE(made.empty());
    if (const char* write = std::getenv("VX_WRITE_SAMPLE"); write && *write == '1') {
        std::ofstream(kSampleFile, std::ios::binary)
            .write(made.data(), std::streamsize(made.size()));
    }
    EXPECT_EQ(TempDir::Read(kSampleFile), made)
        << "the sample design is out of date: run this test with VX_WRITE_SAMPLE=1";
}

TEST(SampleDesign, ReadsBackAsTenCardsOnOneSheet) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(kSampleFile));
    EXPECT_EQ(host.data.sheetCount, 1);
    EXPECT_EQ(doc.form.productName, SJ("名刺10面 白無地"));
    EXPECT_EQ(static_cast<int>(doc.printFlags.size()), 10);
    ASSERT_GT(doc.GetPageCount(), 0);
    int texts = 0;
    for (POSITION pos = doc.GetPage(0)->GetParts().GetHeadPosition(); pos != nullptr;) {
        texts += dynamic_cast<CVexaTextParts*>(doc.GetPage(0)->GetParts().GetNext(pos)) != nullptr;
    }
    EXPECT_EQ(texts, 4);
}
