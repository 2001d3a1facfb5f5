// The parts-list fuzz target starts from these lists of decorated texts: picture fills, a
// picture frame, an arched and boxed text, and the form before the box's data. This test keeps
// them what the text part writes; with VX_WRITE_SEEDS=1 it writes them into the corpus.
#include "DecoratedTextFixture.h"
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::unique_ptr<CVexaTextParts> PictureText() {
    auto part = MakeText("絵文字", -200, -50, 400, 100, 240);
    CVxImageItem item;
    EXPECT_TRUE(item.AttachDib(dibtest::Make24(3, 3, dibtest::Flat(9, RGB(200, 40, 40)))));
    TextDecorationBlock d = part->m_decoration;
    d.letterFill.type = 4;
    d.shadowFill.type = 4;
    d.shadowOn = 1;
    part->SetDecoration(d, &item, &item);
    return part;
}

std::unique_ptr<CVexaTextParts> ArchedBoxedText() {
    auto part = MakeText("アーチ\n二行目", -300, -100, 600, 120);
    part->MakeArch();
    part->m_frame.m_line.style = 1;
    part->m_frameMargin = {10.0, 5.0};
    part->SetAngle(20.0);
    part->Flip(nullptr, 1);
    return part;
}

std::string ListBytes(std::unique_ptr<CVexaTextParts> part, bool framed) {
    CVxPartsList list;
    CVxPartsList second;
    second.AddPart(part->Clone(0));
    list.AddPart(part.release());
    std::string bytes = StoreToBytes([&](CArchive& ar) {
        list.Serialize(ar);
        second.Serialize(ar);
    });
    if (framed) {
        // The picture-frame flag of the first list's text: its frame stays unreadable here.
        const std::string once = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
        bytes[once.size() - 4 - 16 - 4] = 1;
    }
    return bytes;
}

struct Seed {
    const char* name;
    std::string bytes;
};

std::vector<Seed> Seeds() {
    return {{"text-picture-fills", ListBytes(PictureText(), false)},
            {"text-picture-frame", ListBytes(MakeText("枠", 0, 0, 200, 60), true)},
            {"text-arched-boxed", ListBytes(ArchedBoxedText(), false)}};
}

} // namespace

TEST(DecoratedTextSeeds, CorpusHoldsWhatTheTextPartWrites) {
    const bool write = std::getenv("VX_WRITE_SEEDS") != nullptr;
    for (const Seed& s : Seeds()) {
        const std::string path = std::string(VX_FUZZ_CORPUS_DIR) + "/PartsList/" + s.name;
        if (write) {
            std::ofstream(path, std::ios::binary)
                .write(s.bytes.data(), std::streamsize(s.bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, s.bytes) << s.name << ": run with VX_WRITE_SEEDS=1";
    }
}
