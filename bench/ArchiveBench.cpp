// Writing and reading 100,000 mixed records through an archive in memory: each record holds an
// int, a double, a string and an object; every tenth object is a reference to one written before.
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class CBenchRecord : public CObject {
    DECLARE_SERIAL(CBenchRecord)

public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_id << m_name;
        } else {
            ar >> m_id >> m_name;
        }
    }
    int m_id = 0;
    CString m_name;
};

IMPLEMENT_SERIAL(CBenchRecord, CObject, 1)

constexpr int kRecords = 100000;

std::vector<std::unique_ptr<CBenchRecord>> MakeObjects() {
    std::vector<std::unique_ptr<CBenchRecord>> objects;
    for (int i = 0; i < kRecords; ++i) {
        auto o = std::make_unique<CBenchRecord>();
        o->m_id = i;
        o->m_name = FormatString("record %d", i);
        objects.push_back(std::move(o));
    }
    return objects;
}

void WriteRecords(CArchive& ar, const std::vector<std::unique_ptr<CBenchRecord>>& objects) {
    for (int i = 0; i < kRecords; ++i) {
        const CBenchRecord* o = objects[static_cast<size_t>(i % 10 == 9 ? i - 5 : i)].get();
        ar << i << i * 0.5 << o->m_name << o;
    }
}

void BM_ArchiveWrite(benchmark::State& state) {
    const auto objects = MakeObjects();
    for (auto _ : state) {
        CMemFile file(64 * 1024);
        CArchive ar(&file, CArchive::store);
        WriteRecords(ar, objects);
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);

void BM_ArchiveRead(benchmark::State& state) {
    CMemFile file(64 * 1024);
    {
        const auto objects = MakeObjects();
        CArchive ar(&file, CArchive::store);
        WriteRecords(ar, objects);
        ar.Close();
    }
    const auto length = static_cast<UINT>(file.GetLength());
    BYTE* bytes = file.Detach();
    for (auto _ : state) {
        CMemFile in(bytes, length);
        CArchive ar(&in, CArchive::load);
        std::vector<std::unique_ptr<CBenchRecord>> owned;
        for (int i = 0; i < kRecords; ++i) {
            int n = 0;
            double d = 0;
            CString s;
            CBenchRecord* o = nullptr;
            ar >> n >> d >> s >> o;
            if (i % 10 != 9) {
                owned.emplace_back(o);
            }
        }
        in.Detach();
    }
    std::free(bytes);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

} // namespace
