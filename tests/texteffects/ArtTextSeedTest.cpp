// The parts-list fuzz target starts from these lists of art text parts: text along every kind of
// path, an envelope, and both effects extruded. This test keeps them what the part writes; with
// VX_WRITE_SEEDS=1 it writes them into the corpus.
#include "ArtTextTestSupport.h"
#include "engine/VxPartsList.h"
#include "platform/gdi/CDC.h"
#include "texteffects/VxArtTextParts.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The name is also the file name in the corpus, so renaming a seed makes the test look for another
// file. Shape is a path number, or an envelope number when envelope is set.
struct Seed {
    const char* name;
    bool envelope;
    int shape;
    bool extruded;
};

std::vector<BYTE> ListBytes(const Seed& s) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto part = std::make_unique<CVxArtTextParts>();
    part->m_envelopeMode = s.envelope;
    part->m_scale = 254.0;
    part->m_style = ArtStyle(s.shape, "Seed", 240);
    // Depth and tilt are set for flat seeds too; only this switch and the angle below tell the
    // extruded ones apart.
    part->m_style.extrusionOn = s.extruded ? 1 : 0;
    part->m_style.depth = 80;
    part->m_style.tiltX = 15;
    part->m_style.tiltY = -20;
    part->Remeasure(&dc);
    part->ApplyStyle(&dc, FALSE);
    const DPoint corner[2] = {{-200, -80}, {-199, -79}};
    part->SetPoints(corner, 2);
    part->InitNewPart();
    part->SetAngle(s.extruded ? 15.0 : 0.0);
    CVxPartsList list;
    CVxPartsList second;
    // The clone is taken before release() empties the pointer, as the first list takes over the
    // original part.
    second.AddPart(part->Clone());
    list.AddPart(part.release());
    // Both lists go into one archive back to back, so a reader finds the second only if it
    // consumes exactly the bytes of the first.
    return StoredBytes([&](CArchive& ar) {
        list.Serialize(ar);
        second.Serialize(ar);
    });
}

TEST(ArtTextSeeds, CorpusHoldsWhatTheArtTextPartWrites) {
    const Seed seeds[] = {
        {"art-text-path-arc", false, 0, false},   {"art-text-path-ellipse", false, 2, false},
        {"art-text-path-line", false, 8, false},  {"art-text-path-curve", false, 5, false},
        {"art-text-path-3d", false, 6, true},     {"art-text-envelope", true, 12, false},
        {"art-text-envelope-3d", true, 20, true},
    };
    // Only the presence of the variable counts, so even a value of 0 turns writing on.
    const bool write = std::getenv("VX_WRITE_SEEDS") != nullptr;
    for (const Seed& s : seeds) {
        const std::vector<BYTE> bytes = ListBytes(s);
        const std::string path = std::string(VX_FUZZ_CORPUS_DIR) + "/PartsList/" + s.name;
        if (write) {
            // The stream is a temporary, closed at the end of this statement, so the read below
            // sees the whole file. Binary mode keeps newline bytes from being translated.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        // A missing file reads as no bytes and so fails the comparison.
        const std::vector<BYTE> kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, bytes) << s.name << ": run with VX_WRITE_SEEDS=1";
    }
}

} // namespace
