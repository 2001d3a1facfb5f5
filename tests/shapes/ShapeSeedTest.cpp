// The parts-list fuzz target starts from these lists of shape parts: every figure kind, lines with
// arrowheads, open and closed polygons and curves, all with shadows, some see-through and soft.
// This test keeps them what the parts write; with VX_WRITE_SEEDS=1 it writes them into the corpus.
#include "ShapeTestSupport.h"
#include "engine/VxPartsList.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The list, then an empty second list, as the fuzz target reads a block's two lists.
std::string StoredLists(CVxPartsList& list) {
    CVxPartsList second;
    return StoreToBytes([&](CArchive& ar) {
        list.Serialize(ar);
        second.Serialize(ar);
    });
}

template <class Part>
Part* Shadowed(std::unique_ptr<Part> part) {
    part->m_shadow = 1;
    part->m_shadowX = 8;
    part->m_shadowY = 8;
    part->m_shadowSoft = 3;
    return part.release();
}

std::string Figures() {
    CVxPartsList list;
    for (int kind = 0; kind < 7; ++kind) {
        auto fig = PartWithPoints<CVxFigParts>({10.0 + 60 * kind, 10}, {60.0 + 60 * kind, 80});
        fig->m_kind = kind;
        fig->m_fill.type = kind % 3;
        fig->m_geometry.value = kind;
        fig->m_arrow.ends = 3;
        fig->transparency = kind * 10;
        if (kind == CVxFigParts::kPolygon) {
            fig->SetAngle(15.0);
        }
        list.AddPart(Shadowed(std::move(fig)));
    }
    return StoredLists(list);
}

std::string LinesPolygonsAndCurves() {
    CVxPartsList list;
    for (int shape = 0; shape < 4; ++shape) {
        auto line =
            PartWithPoints<CVxLineParts>({10, 100.0 + 20 * shape}, {120, 110.0 + 20 * shape});
        line->m_arrow.shape = shape;
        line->m_arrow.ends = 3;
        list.AddPart(Shadowed(std::move(line)));
    }
    for (const int closed : {0, 1}) {
        auto poly = std::make_unique<CVxPolyParts>();
        const DPoint pts[4] = {{150, 190}, {170, 110}, {200, 170}, {230, 115}};
        poly->SetPoints(pts, 4);
        poly->m_closed = closed;
        poly->edgeBlur = 2;
        list.AddPart(Shadowed(std::move(poly)));
        auto curve = std::make_unique<CVxBezierParts>();
        curve->m_closed = closed;
        for (const DPoint& p : pts) {
            curve->AddPoint(p.x + 200, p.y);
        }
        list.AddPart(Shadowed(std::move(curve)));
    }
    return StoredLists(list);
}

TEST(ShapeSeeds, CorpusHoldsWhatTheShapePartsWrite) {
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"shape-figures", Figures()},
        {"shape-lines-polygons-curves", LinesPolygonsAndCurves()},
    };
    const bool write = std::getenv("VX_WRITE_SEEDS") != nullptr;
    for (const auto& s : seeds) {
        const std::string path = std::string(VX_FUZZ_CORPUS_DIR) + "/PartsList/" + s.name;
        if (write) {
            std::ofstream(path, std::ios::binary)
                .write(s.bytes.data(), static_cast<std::streamsize>(s.bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, s.bytes) << s.name << ": run with VX_WRITE_SEEDS=1";
    }
}

} // namespace
