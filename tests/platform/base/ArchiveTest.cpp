/*
 * Pins the bytes that CArchive writes and the exceptions it raises. Well-formed data goes out
 * through StoreBytes, is compared with bytes spelled out in Hex, and is mostly loaded back through
 * LoadBytes; malformed data runs through CauseOf, which turns the exception into a cause code to
 * compare. Objects created by loading belong to the test. CTestShape registers its instances in
 * one shared set, so a test can count what a read left behind, and the fixture empties that set
 * after each test. Tests that store heap objects and then load them empty it in between as well.
 */
#include "ArchiveTestSupport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/CObList.h"
#include "platform/base/CSharedFile.h"
#include "platform/base/CodePage.h"
#include "support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

class Archive : public ::testing::Test {
protected:
    // Runs even after an ASSERT has ended the test early, so leftovers cannot enter the Live()
    // counts of the next test.
    void TearDown() override { CTestShape::DeleteAll(); }
};

// Gives the cause of the CArchiveException that fn raises while loading, or none when fn runs to
// its end. Other exception types pass through and fail the test.
int CauseOf(const std::string& bytes, const std::function<void(CArchive&)>& fn) {
    try {
        LoadBytes(bytes, fn);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

TEST_F(Archive, ScalarsAreLittleEndian) {
    const std::string bytes = StoreBytes([](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<short>(-2)
           << static_cast<LONG>(-3) << static_cast<DWORD>(0x89ABCDEF) << 1.0f << -2.0 << true
           << static_cast<LONGLONG>(0x0102030405060708) << 'z';
    });
    // The values take 1, 2, 2, 4, 4, 4, 8, 1, 8 and 1 bytes, 35 in all with no padding. For
    // example 1.0f is 0x3F800000 and goes out as 0000803F, and a bool is a single byte.
    EXPECT_EQ(bytes, Hex("12 5634 FEFF FDFFFFFF EFCDAB89 0000803F 00000000000000C0 01 "
                         "0807060504030201 7A"));
    LoadBytes(bytes, [](CArchive& ar) {
        BYTE b;
        WORD w;
        short s;
        LONG l;
        DWORD d;
        float f;
        double x;
        bool flag;
        LONGLONG q;
        char c;
        ar >> b >> w >> s >> l >> d >> f >> x >> flag >> q >> c;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(l, -3);
        EXPECT_EQ(d, 0x89ABCDEFu);
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(x, -2.0);
        EXPECT_TRUE(flag);
        EXPECT_EQ(q, 0x0102030405060708);
        EXPECT_EQ(c, 'z');
        // All 35 bytes are used up, so one more byte must raise instead of repeating old buffer
        // content.
        EXPECT_THROW(ar >> b, CArchiveException);
    });
}

TEST_F(Archive, StringLengthForms) {
    struct Case {
        int length;
        const char* prefix;
    };
    // Lengths up to 254 fit in one byte. FF announces a 16-bit length and FF FFFF a 32-bit one.
    // 65534 already needs the long form, because its 16-bit form FF FEFF is the marker of a UTF-16
    // string. 70000 is 0x11170, hence 70110100.
    const Case cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF00"},
        {65533, "FF FDFF"},
        {65534, "FF FFFF FEFF0000"},
        {65535, "FF FFFF FFFF0000"},
        {70000, "FF FFFF 70110100"},
    };
    for (const Case& c : cases) {
        CString s;
        for (int i = 0; i < c.length; ++i) {
            // The repeating alphabet makes a lost or shifted block show up in the comparison,
            // which a single repeated letter would hide.
            s += static_cast<char>('a' + i % 26);
        }
        const std::string bytes = StoreBytes([&](CArchive& ar) { ar << s; });
        const std::string prefix = Hex(c.prefix);
        EXPECT_EQ(bytes.size(), prefix.size() + static_cast<size_t>(c.length)) << c.length;
        EXPECT_EQ(bytes.substr(0, prefix.size()), prefix) << c.length;
        EXPECT_EQ(bytes.substr(prefix.size()), s.str()) << c.length;
        LoadBytes(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back, s) << c.length;
        });
    }
    // A literal goes out as a string, not as a pointer turned into a bool.
    EXPECT_EQ(StoreBytes([](CArchive& ar) { ar << "ab"; }), Hex("02 6162"));
}

TEST_F(Archive, Utf16StringsAreReadIntoTheCodePage) {
    struct Case {
        const char* bytes;
        CString text;
    };
    // After the marker FF FEFF comes a second length in the same one-byte, 16-bit or 32-bit forms.
    // It counts 16-bit units, not bytes: the first case announces 3 and supplies 0x0061, 0x30B7
    // and 0x0062.
    const Case cases[] = {
        {"FF FEFF 03 6100 B730 6200", "a"_sj + "シ"_sj + "b"_sj},
        {"FF FEFF 00", ""},
        {"FF FEFF FF 0200 E565 2C67", "日本"_sj},
        {"FF FEFF FF FFFF 01000000 3100", "1"},
    };
    for (const Case& c : cases) {
        LoadBytes(Hex(c.bytes), [&](CArchive& ar) {
            CString s;
            ar >> s;
            EXPECT_EQ(s, c.text) << c.bytes;
            // An empty buffer shows that the length was taken in units; reading it as bytes would
            // leave half of the characters behind.
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
    }
}

TEST_F(Archive, MalformedStringsRaise) {
    struct Case {
        const char* what;
        const char* bytes;
        int cause;
    };
    // In the first case the length after the marker is itself 0xFFFE, a second marker. The third
    // announces 0x7FFFFFFE characters and supplies one. In the last, a 32-bit length of FFFFFFFF
    // leads on to a 64-bit one, here 0x100000000, which is refused for its size and not for the
    // missing data.
    const Case cases[] = {
        {"a marker where the length belongs", "FF FEFF FF FEFF 00",
         CArchiveException::genericException},
        {"characters missing", "FF FEFF 02 6100", CArchiveException::endOfFile},
        // A 2 GB string announced in a few bytes ends at the end of the data, without taking
        // the memory first.
        {"forged 32-bit length", "FF FFFF FEFFFF7F 41", CArchiveException::endOfFile},
        {"length beyond a CString", "FF FFFF FFFFFFFF 0000000001000000",
         CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CauseOf(Hex(c.bytes),
                          [](CArchive& ar) {
                              CString s;
                              ar >> s;
                          }),
                  c.cause)
            << c.what;
    }
}

TEST_F(Archive, CountForms) {
    struct Case {
        DWORD_PTR count;
        const char* bytes;
    };
    // Counts have no one-byte form and no UTF-16 marker, so 0xFFFE is still a plain 16-bit count.
    // 0xFFFF is the escape to 32 bits and therefore has to be written in the long form itself.
    const Case cases[] = {
        {0, "0000"},
        {0xFFFE, "FEFF"},
        {0xFFFF, "FFFF FFFF0000"},
        {0x12345, "FFFF 45230100"},
    };
    for (const Case& c : cases) {
        const std::string bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, Hex(c.bytes)) << c.count;
        LoadBytes(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST_F(Archive, ObjectGraphUsesOneMapForClassesAndObjects) {
    auto* a = new CTestShape(7);
    auto* b = new CTestShape(8);
    // The reference makes b's data point back at an object already in the stream, so a is reached
    // both through the list and through a member.
    b->m_ref = a;
    CObList list;
    list.AddTail(a);
    list.AddTail(b);
    list.AddTail(a);
    list.AddTail(static_cast<CObject*>(nullptr));
    // The list writes its count and then its elements. In the expected bytes FFFF starts a new
    // class, followed by schema 1 and the name length 10; a's own data is the value 7 and a null
    // reference.
    const std::string bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Count 4; a: new class (index 1) then object index 2; b: class reference 0x8001, object 3,
    // its reference to a is the back reference 2; a again is 2; null is 0.
    EXPECT_EQ(bytes, Hex("0400 FFFF 0100 0A00") + "CTestShape" +
                         Hex("07000000 0000  0180 08000000 0200  0200  0000"));
    // Frees the stored originals so that the count of live objects below covers just the loaded
    // ones. The list still holds the old pointers and must not be used after this.
    CTestShape::DeleteAll();

    LoadBytes(bytes, [](CArchive& ar) {
        CObList back;
        back.Serialize(ar);
        ASSERT_EQ(back.GetCount(), 4);
        POSITION pos = back.GetHeadPosition();
        auto* ra = static_cast<CTestShape*>(back.GetNext(pos));
        auto* rb = static_cast<CTestShape*>(back.GetNext(pos));
        // The repeated element has to be the same object, not an equal copy; the live count of 2
        // for four elements confirms it.
        EXPECT_EQ(back.GetNext(pos), ra);
        EXPECT_EQ(back.GetNext(pos), nullptr);
        EXPECT_EQ(pos, nullptr);
        EXPECT_EQ(ra->GetRuntimeClass(), RUNTIME_CLASS(CTestShape));
        EXPECT_EQ(ra->m_value, 7);
        EXPECT_EQ(rb->m_value, 8);
        EXPECT_EQ(rb->m_ref, ra);
        EXPECT_EQ(CTestShape::Live().size(), 2u);
    });
}

TEST_F(Archive, BigTagsPastTheSixteenBitRange) {
    // Objects of class A take indexes 2 .. 0x7FFF; class B then gets index 0x8000, so its
    // second object refers to it with a big class tag, and a back reference to the object at
    // index 0x7FFF is a big object tag.
    constexpr int kFirst = 0x7FFE;
    std::vector<CTestShape*> objects;
    for (int i = 0; i < kFirst; ++i) {
        objects.push_back(new CTestShape(i));
    }
    auto* b1 = new CTestVersioned;
    auto* b2 = new CTestVersioned;
    const std::string bytes = StoreBytes([&](CArchive& ar) {
        for (CTestShape* o : objects) {
            ar << o;
        }
        ar << b1 << b2 << objects.back();
    });
    // The tail is b2 and then the back reference. The word 0x7FFF announces a 32-bit tag, so index
    // 0x7FFF itself no longer fits the short form. b2's tag is 0x80008000, the class bit
    // 0x80000000 with class index 0x8000; then come value 0, a null reference and an empty name.
    // The last tag is 0x00007FFF.
    const std::string tail = Hex("FF7F 00800080 00000000 0000 00 FF7F FF7F0000");
    // Without this check a short result would make the unsigned subtraction below wrap around.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    CTestShape::DeleteAll();

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read;
        // The three extra reads are b1, b2 and the back reference to the last shape.
        for (int i = 0; i < kFirst + 3; ++i) {
            CObject* o = nullptr;
            ar >> o;
            read.push_back(o);
        }
        EXPECT_EQ(read.back(), read[kFirst - 1]);
        EXPECT_EQ(read[kFirst + 1]->GetRuntimeClass(), RUNTIME_CLASS(CTestVersioned));
        EXPECT_EQ(static_cast<CTestShape*>(read[kFirst - 1])->m_value, kFirst - 1);
    });
}

TEST_F(Archive, MalformedObjectStreamsRaiseAndAllocateNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    };
    // A valid class header that takes index 1, so the object following it gets index 2. Cases
    // built on it go wrong only after that point.
    const std::string shapeClass = Hex("FFFF 0100 0A00") + "CTestShape";
    // A 16-bit tag with its top bit set refers to a class, otherwise to an object: 0x8005 is class
    // 5 and 0x0005 is object 5. Both kinds share one numbering, so a tag can hit an existing entry
    // of the wrong kind. Object tag 1 names the class CTestShape, and class tag 0x8002 names the
    // first object.
    const Case cases[] = {
        {"unknown class", Hex("FFFF 0000 0500") + "CNope", CArchiveException::badClass},
        {"class name of 64 bytes", Hex("FFFF 0000 4000") + std::string(64, 'C'),
         CArchiveException::badClass},
        {"class not serializable", Hex("FFFF 0000 0800") + "CPtrList", CArchiveException::badClass},
        {"name with a NUL", Hex("FFFF 0100 0B00") + "CTestShape" + std::string(1, '\0'),
         CArchiveException::badClass},
        {"wrong schema", Hex("FFFF 0200 0A00") + "CTestShape", CArchiveException::badSchema},
        {"class index never defined", Hex("0580"), CArchiveException::badIndex},
        {"object index never defined", Hex("0500"), CArchiveException::badIndex},
        {"big object index never defined", Hex("FF7F 00000100"), CArchiveException::badIndex},
        {"object tag naming a class", shapeClass + Hex("05000000 0100"),
         CArchiveException::badIndex},
        {"class tag naming an object", shapeClass + Hex("05000000 0000") + Hex("0280"),
         CArchiveException::badIndex},
        {"truncated class name", Hex("FFFF 0100 0A00") + "CTest", CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CauseOf(c.bytes,
                          [](CArchive& ar) {
                              CObject* o = nullptr;
                              ar >> o;
                              // The second read is needed for the class tag that names an object:
                              // there the first object is whole and the fault lies in the next
                              // tag.
                              ar >> o;
                          }),
                  c.cause)
            << c.what;
        // Whatever was read whole before the fault is the caller's; nothing else is left.
        EXPECT_LE(CTestShape::Live().size(), 1u) << c.what;
        // Each case must start from an empty set, or the limit of one live object would count
        // leftovers of earlier cases.
        CTestShape::DeleteAll();
    }
    // Nothing at all is created for an unknown class.
    EXPECT_EQ(CauseOf(Hex("FFFF 0000 0500") + "CNope",
                      [](CArchive& ar) {
                          CObject* o = nullptr;
                          ar >> o;
                      }),
              CArchiveException::badClass);
    EXPECT_TRUE(CTestShape::Live().empty());
}

TEST_F(Archive, RequestedClassesAreEnforced) {
    const std::string bytes = StoreBytes([](CArchive& ar) {
        // A stack object enters Live() too, and leaves it when the lambda returns. DeleteAll must
        // not run while one exists, since it would delete it.
        CTestShape shape(1);
        ar << &shape << &shape;
    });
    // A plain shape where a versioned one is asked for: refused before anything is created.
    EXPECT_EQ(CauseOf(bytes,
                      [](CArchive& ar) {
                          CTestVersioned* v = nullptr;
                          ar >> v;
                      }),
              CArchiveException::badClass);
    EXPECT_TRUE(CTestShape::Live().empty());
    // The back reference is checked too.
    EXPECT_EQ(CauseOf(bytes,
                      [](CArchive& ar) {
                          CTestShape* s = nullptr;
                          // This read succeeds and creates the shape. The next tag is a back
                          // reference to it, so the class check has to look at the existing
                          // object.
                          ar >> s;
                          CTestVersioned* v = nullptr;
                          ar >> v;
                      }),
              CArchiveException::badClass);
}

TEST_F(Archive, AReferenceToAnObjectTheReaderDeletedIsRefused) {
    const std::string bytes = StoreBytes([](CArchive& ar) {
        CTestShape shape(1);
        ar << &shape << &shape;
    });
    EXPECT_EQ(CauseOf(bytes,
                      [](CArchive& ar) {
                          CObject* first = nullptr;
                          ar >> first;
                          // The archive must drop the object before it is deleted. The second tag
                          // is a back reference to index 2, which would otherwise lead to freed
                          // memory.
                          ar.ForgetObject(first);
                          delete first;
                          CObject* again = nullptr;
                          ar >> again;
                      }),
              CArchiveException::badIndex);
}

TEST_F(Archive, VersionableClassesReadAnyStoredSchema) {
    // Stored schema 7 differs from the class's own 2. The name length is 14, and the data is value
    // 5, a null reference and the name "hi".
    const std::string bytes =
        Hex("FFFF 0700 0E00") + "CTestVersioned" + Hex("05000000 0000 02") + "hi";
    LoadBytes(bytes, [](CArchive& ar) {
        CTestVersioned* v = nullptr;
        ar >> v;
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_readSchema, 7u);
        EXPECT_EQ(v->m_value, 5);
        EXPECT_EQ(v->m_name, "hi");
        // The schema is available while the object is being read; afterwards the archive answers
        // -1. Serialize therefore has to fetch it itself.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    });
    // Written, the schema is the class's own without the versionable mark.
    CTestVersioned v;
    // The six bytes are the new class tag, the schema and the name length. The class is registered
    // with VERSIONABLE_SCHEMA | 2, and just the 2 may reach the stream.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << &v; }).substr(0, 6), Hex("FFFF 0200 0E00"));
}

TEST_F(Archive, EveryTruncationRaisesAndLeaksNothing) {
    const std::string bytes = StoreBytes([](CArchive& ar) {
        auto* a = new CTestShape(1);
        auto* b = new CTestVersioned;
        b->m_ref = a;
        // 300 characters need the prefix FF 2C01, so some of the cuts below fall inside a length
        // of several bytes.
        b->m_name = CString(std::string(300, 'n'));
        CObList list;
        // b comes first, so a is created while b is still being read. Cuts in that stretch
        // interrupt a nested read.
        list.AddTail(b);
        list.AddTail(a);
        list.AddTail(b);
        ar << CString("header") << 42;
        ar.WriteCount(3);
        list.Serialize(ar);
        // A value at the very end makes sure that even the loss of the last byte leaves some read
        // short.
        ar << 1.5;
    });
    CTestShape::DeleteAll();

    const auto readAll = [](CArchive& ar) {
        CString header;
        int n = 0;
        ar >> header >> n;
        ar.ReadCount();
        CObList list;
        list.Serialize(ar);
        double d = 0;
        ar >> d;
        EXPECT_EQ(d, 1.5);
    };
    // The whole stream must load first; this shows that the failures below come from the cuts
    // alone.
    LoadBytes(bytes, readAll);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_EQ(CauseOf(bytes.substr(0, cut), readAll), CArchiveException::endOfFile) << cut;
        CTestShape::DeleteAll();
    }
}

TEST_F(Archive, DirectionRule) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int n = 0;
        try {
            ar >> n;
            FAIL();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
        char buf[2];
        EXPECT_THROW(ar.Read(buf, 2), CArchiveException);
        EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException);
        // The refused reads must leave the archive usable for storing. The enclosing block ends
        // this archive before the file is rewound and given to a loading one.
        ar << 1;
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        ar << 1;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    EXPECT_THROW(ar.Write("x", 1), CArchiveException);
    EXPECT_THROW(ar.WriteObject(nullptr), CArchiveException);
    EXPECT_THROW(ar.WriteCount(1), CArchiveException);
}

TEST_F(Archive, RawBlocksReadShortAndFlushGivesBackUnreadBytes) {
    const std::string bytes(10000, 'r');
    LoadBytes(bytes, [&](CArchive& ar) {
        std::string buf(20000, '\0');
        EXPECT_EQ(ar.Read(buf.data(), 3), 3u);
        // A raw read hands over what is left, 10000 - 3 = 9997 bytes, and then 0. It does not
        // raise at the end of the data as the typed reads do.
        EXPECT_EQ(ar.Read(buf.data(), 20000), 9997u);
        EXPECT_EQ(ar.Read(buf.data(), 1), 0u);
    });

    CMemFile file;
    file.Write("abcdefgh", 8);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    char c = 0;
    ar >> c;
    // Reading one character lets the archive read ahead in the file. Flush has to move the file
    // back to just after the byte that was taken, position 1.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 1u);
}

TEST_F(Archive, OverAFileAndOverAGlobalBlock) {
    TempDir dir;
    const std::string path = dir / "a.bin";
    {
        // The file is declared before the archive so that it outlives it.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CTestShape shape(9);
        ar << &shape << CString("end");
        EXPECT_EQ(ar.GetFile(), &file);
        ar.Close();
    }
    {
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CTestShape* s = nullptr;
        CString tail;
        ar >> s >> tail;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_value, 9);
        EXPECT_EQ(tail, "end");
        delete s;
        try {
            ar >> tail;
            FAIL();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            // The exception names the file, which callers can show to the user.
            EXPECT_EQ(e.m_strFileName, path.c_str());
        }
    }

    CSharedFile shared;
    {
        CArchive ar(&shared, CArchive::store, 4096);
        ar << 123 << CString("clip");
        ar.Close();
    }
    // Detach hands the block to the test, which has to free it. Its 9 bytes are 4 for the number,
    // 1 for the string length and 4 for "clip".
    HGLOBAL block = shared.Detach();
    EXPECT_EQ(GlobalSize(block), 9u);
    CSharedFile reader;
    reader.SetHandle(block);
    {
        CArchive ar(&reader, CArchive::load, 4096);
        int n = 0;
        CString s;
        ar >> n >> s;
        EXPECT_EQ(n, 123);
        EXPECT_EQ(s, "clip");
    }
    // The reader gives up the block before it is freed, so its destructor has nothing left to
    // release.
    reader.Detach();
    GlobalFree(block);
}

} // namespace
