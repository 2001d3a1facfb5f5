// Reads damaged bytes into a list that holds one part: the read must raise the archive
// exception with the given cause and leave the list holding just that part.
#pragma once

#include "ArchiveBytes.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CArchiveException.h"

#include <gtest/gtest.h>
#include <string>

inline void ExpectDamagedListRead(const std::string& bytes, int cause) {
    CVxPartsList list;
    auto* kept = new CVxParts;
    list.AddPart(kept);
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); });
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, cause);
    }
    EXPECT_EQ(list.GetParts().GetCount(), 1);
    EXPECT_EQ(list.GetParts().GetHead(), kept);
    EXPECT_FALSE(list.HasBackground());
}
