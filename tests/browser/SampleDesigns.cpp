/*
 * Writes the sample designs through the document code and gives callers their list, their folder
 * and one offset into their bytes. WriteSampleDesigns makes each sound design with WriteDesign,
 * which fills a fixture document and passes it to Save, where a SamplePictures object serves as
 * the thumbnail renderer while the document is written. Two damaged samples are derived from the
 * bytes of the finished postcard, so the postcard has to be saved before them. The file names
 * stand both in SampleDesignList and in WriteSampleDesigns and must agree.
 */
#include "SampleDesigns.h"

#include "document/DesignBuilder.h"
#include "document/PageThumbnailRenderer.h"
#include "document/SheetInsertion.h"
#include "images/DibUtil.h"
#include "platform/base/FilePath.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Page pictures of plain bands and a block, one colour scheme per design, so that each
// thumbnail is told apart at a glance.
class SamplePictures : public PageThumbnailRenderer {
public:
    SamplePictures(int width, int height, COLORREF band, COLORREF block)
        : m_width(width), m_height(height), m_band(band), m_block(block) {}
    // The picture depends on the constructor's arguments alone, not on the document or the parts.
    // Paint copies the DIB's bytes into out, so the handle can be freed straight after.
    bool Render(CVexaroDoc&, CVxPartsList&, PageThumbnail& out) override {
        HGLOBAL h = MakeSolidDib24(m_width, m_height, RGB(255, 255, 255));
        Paint(h, out);
        GlobalFree(h);
        return true;
    }

private:
    void Paint(HGLOBAL h, PageThumbnail& out) const {
        DibLock lock(h);
        BITMAPINFOHEADER* bih = lock.header();
        for (int y = 0; y < m_height; ++y) {
            BYTE* row = DibRow(bih, y);
            for (int x = 0; x < m_width; ++x) {
                COLORREF c = RGB(255, 255, 255);
                // Integer divisions set the edges: at 180 by 108 the band is rows 0 to 20, and the
                // block is columns 46 to 134 in rows 37 to 89.
                if (y < m_height / 5) {
                    c = m_band;
                } else if (x > m_width / 4 && x < m_width * 3 / 4 && y > m_height / 3 &&
                           y < m_height * 5 / 6) {
                    c = m_block;
                }
                row[3 * x] = GetBValue(c);
                row[3 * x + 1] = GetGValue(c);
                row[3 * x + 2] = GetRValue(c);
            }
        }
        const size_t size = static_cast<size_t>(DibByteSize(bih));
        out.width = m_width;
        out.height = m_height;
        out.packedDib.assign(lock.bytes(), lock.bytes() + size);
    }

    int m_width;
    int m_height;
    COLORREF m_band;
    COLORREF m_block;
};

CSheetForm PlainForm(double width, double height) {
    CSheetForm form;
    form.kind = kFormKindPlain;
    form.width = width;
    form.height = height;
    return form;
}

// The renderer is set through a non-const pointer, hence the local copy of the const argument. The
// document must let go of it before this returns, or it would keep a pointer to a dead object.
void Save(DesignFixture& design, const SamplePictures& pictures, const std::string& path) {
    SamplePictures copy = pictures;
    design.document->SetThumbnailRenderer(&copy);
    design.document->GetPage(0)->AddPart(RectPart(-200.0, -100.0, 300.0, 150.0));
    design.document->OnSaveDocument(PathFromNative(path));
    design.document->SetThumbnailRenderer(nullptr);
}

void WriteDesign(const std::string& path, const CSheetForm& form, const SamplePictures& pictures,
                 int extraSheets = 0) {
    DesignFixture design;
    design.NewDesign(form);
    for (int i = 0; i < extraSheets; ++i) {
        InsertSheetObject(*design.document, i + 1, "");
    }
    Save(design, pictures, path);
}

} // namespace

const std::vector<SampleDesign>& SampleDesignList() {
    static const std::vector<SampleDesign> list = {
        {"名刺10面.zn5", true, false},
        {"はがき.zn5", true, false},
        {"宛名ラベル12面.zn5", true, false},
        {"複数シート.zn5", true, false},
        {"とても長い名前のデザインファイル見本.zn5", true, false},
        {"お便りテンプレート.mvt", true, true},
        {"途中で切れた.zn5", false, false},
        {"枚数が合わない.zn5", false, false},
        {"空.zn5", false, false},
    };
    return list;
}

void WriteSampleDesigns(const std::string& folder) {
    const auto at = [&folder](const char* name) { return (fs::path(folder) / name).string(); };
    // The longer side of each picture is 180 and the other follows the label or page: a label of
    // 864 by 423 gives 180 * 423 / 864, about 88.
    WriteDesign(at("名刺10面.zn5"), GridForm({{910.0, 550.0, {140.0, 1050.0}, {110, 660, 1210}}}),
                SamplePictures(180, 108, RGB(0, 90, 170), RGB(240, 190, 40)));
    WriteDesign(at("はがき.zn5"), PlainForm(1000.0, 1480.0),
                SamplePictures(122, 180, RGB(200, 60, 60), RGB(90, 160, 90)));
    WriteDesign(at("宛名ラベル12面.zn5"),
                GridForm({{864.0, 423.0, {186.0, 1050.0}, {215, 638, 1061, 1484}}}),
                SamplePictures(180, 88, RGB(120, 80, 160), RGB(250, 250, 160)));
    WriteDesign(at("複数シート.zn5"), PlainForm(2100.0, 2970.0),
                SamplePictures(127, 180, RGB(30, 140, 140), RGB(230, 120, 40)), 2);
    WriteDesign(at("とても長い名前のデザインファイル見本.zn5"), PlainForm(2970.0, 2100.0),
                SamplePictures(180, 127, RGB(90, 90, 90), RGB(80, 170, 230)));
    WriteDesign(at("お便りテンプレート.mvt"), PlainForm(2100.0, 2970.0),
                SamplePictures(127, 180, RGB(230, 150, 180), RGB(60, 60, 140)));

    // Damaged: the postcard cut in the middle of its picture, and a count of pictures that
    // claims more than the file holds.
    const std::string postcard = TempDir::Read(at("はがき.zn5"));
    std::ofstream(at("途中で切れた.zn5"), std::ios::binary)
        .write(postcard.data(), std::streamsize(postcard.size() / 2));
    std::string lying = postcard;
    // Read as a little-endian int this is 0x00FFFFFF, 16777215 pictures, still a positive number.
    // The length 4 is passed because the literal ends in a zero byte that has to be kept.
    lying.replace(SampleThumbnailCountOffset(), 4, std::string("\xff\xff\xff\x00", 4));
    std::ofstream(at("枚数が合わない.zn5"), std::ios::binary)
        .write(lying.data(), std::streamsize(lying.size()));
    std::ofstream(at("空.zn5"), std::ios::binary);
}

// Each face name counts in CP932 bytes after a length byte of its own: 93 + 9 + 1 + 13 puts the
// count at 116. A fixture with other default faces moves it.
size_t SampleThumbnailCountOffset() {
    return 4 + 64 + 4 + 16 + 4 + 1 + static_cast<size_t>(SJ("ＭＳ 明朝").GetLength()) + 1 +
           static_cast<size_t>(SJ("ＭＳ ゴシック").GetLength());
}

std::string SampleDesignFolder() {
    return VX_FIXTURES_DIR "/browser/designs";
}
