// Writing and reading 100,000 mixed records through an archive in memory: each record holds an
// int, a double, a string and an object; every tenth object is a reference to one written before.
// Beside each, the same values through a QDataStream over a byte array (objects as their id and
// name, references as an index).
#include "BenchBaseline.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace {

// Times a CArchive storing and loading records in memory, each next to a QDataStream doing
// comparable work. MakeObjects builds the source objects, and WriteRecords and PlainWrite turn
// them into the two stream forms. The data carries no record count, so the reading loops rely on
// kRecords and on taking the fields in exactly the order the writers put them. Setup stays outside
// the measured lambdas.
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

// The serial macros let the archive create a CBenchRecord by itself when a pointer is loaded,
// which needs the default constructor.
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
        // Record 9 stores object 4 again, record 19 object 14, and so on. The earlier object is
        // already in the archive, so only a reference is written; objects 9, 19 and the like are
        // never stored.
        const CBenchRecord* o = objects[static_cast<size_t>(i % 10 == 9 ? i - 5 : i)].get();
        ar << i << i * 0.5 << o->m_name << o;
    }
}

QByteArray PlainWrite(const std::vector<std::unique_ptr<CBenchRecord>>& objects) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int i = 0; i < kRecords; ++i) {
        out << i << i * 0.5 << QByteArray(objects[static_cast<size_t>(i)]->m_name.c_str());
        if (i % 10 == 9) {
            // A value of 0 or more is the index of an earlier record, while -1 announces that an
            // id and a name follow. The reader tells the two apart by the sign.
            out << qint32(i - 5);
        } else {
            out << qint32(-1) << objects[static_cast<size_t>(i)]->m_id
                << QByteArray(objects[static_cast<size_t>(i)]->m_name.c_str());
        }
    }
    return bytes;
}

void BM_ArchiveWrite(benchmark::State& state) {
    const auto objects = MakeObjects();
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            CMemFile file(64 * 1024);
            CArchive ar(&file, CArchive::store);
            WriteRecords(ar, objects);
            ar.Close();
            benchmark::DoNotOptimize(file.GetLength());
        });
    }
    base.Report(state, [&] { benchmark::DoNotOptimize(PlainWrite(objects).size()); });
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
    // The length is taken while the file still holds the buffer, because Detach hands the memory
    // over to this function.
    const auto length = static_cast<UINT>(file.GetLength());
    BYTE* bytes = file.Detach();
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            CMemFile in(bytes, length);
            CArchive ar(&in, CArchive::load);
            std::vector<std::unique_ptr<CBenchRecord>> owned;
            for (int i = 0; i < kRecords; ++i) {
                int n = 0;
                double d = 0;
                CString s;
                CBenchRecord* o = nullptr;
                ar >> n >> d >> s >> o;
                // For every tenth record the archive returns a pointer to an object that is
                // already in owned. Taking it again would delete it twice, so owned ends with
                // 90,000 objects.
                if (i % 10 != 9) {
                    owned.emplace_back(o);
                }
            }
            // The same bytes serve every iteration, so each file must let go of them; they are
            // freed once, after the loop.
            in.Detach();
        });
    }
    std::free(bytes);
    const QByteArray plain = PlainWrite(MakeObjects());
    base.Report(state, [&] {
        QDataStream in(plain);
        std::vector<std::unique_ptr<CBenchRecord>> owned;
        for (int i = 0; i < kRecords; ++i) {
            int n = 0;
            double d = 0;
            QByteArray s;
            qint32 reference = 0;
            in >> n >> d >> s >> reference;
            if (reference < 0) {
                auto o = std::make_unique<CBenchRecord>();
                QByteArray name;
                in >> o->m_id >> name;
                o->m_name = name.constData();
                owned.push_back(std::move(o));
            }
        }
        // The objects are destroyed inside the lambda here as in the archive's loop, so both times
        // include freeing them.
        benchmark::DoNotOptimize(owned.size());
    });
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

} // namespace
