// The sample design shipped in data/ is made by the program's own document code: a sheet of
// ten business cards. This test makes it again and compares; when the document file's form
// changes on purpose, run it with VX_WRITE_SAMPLE=1 to write the new sample into data/.
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "print/PaperFormFiles.h"
#include "support/TempDir.h"

#include <cstdlib>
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
}
