/*
 * Checks the class records behind run-time type tests and creation by name, and the scope that
 * switches the held file version. The records link each test class to its base, and both IsKindOf
 * and the lookup by name lead to the same record objects, so they can be compared by address.
 */
#include "ArchiveTestSupport.h"
#include "platform/base/CObList.h"
#include "platform/base/CPtrList.h"
#include "platform/base/HeldFileVersion.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

TEST(RuntimeClass, DerivationAndKinds) {
    CTestVersioned v;
    EXPECT_TRUE(v.IsKindOf(RUNTIME_CLASS(CTestVersioned)));
    EXPECT_TRUE(v.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(v.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(v.IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_NE(v.GetRuntimeClass(), RUNTIME_CLASS(CTestShape)); // the exact-class test
    // Derivation runs one way only: a base is not derived from its own subclass.
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsDerivedFrom(RUNTIME_CLASS(CTestVersioned)));
    EXPECT_STREQ(RUNTIME_CLASS(CTestVersioned)->m_lpszClassName, "CTestVersioned");
    EXPECT_EQ(RUNTIME_CLASS(CTestVersioned)->m_nObjectSize,
              static_cast<int>(sizeof(CTestVersioned)));
    EXPECT_EQ(RUNTIME_CLASS(CTestVersioned)->m_pBaseClass, RUNTIME_CLASS(CTestShape));
    EXPECT_TRUE(v.IsSerializable());
    EXPECT_FALSE(CPtrList().IsSerializable());
}

TEST(RuntimeClass, CreationByName) {
    EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // The caller owns the new object, so it goes straight into a unique_ptr.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTestVersioned"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestVersioned));
    // Known by name, but without creation.
    EXPECT_NE(CRuntimeClass::FromName("CPtrList"), nullptr);
    // A class can be registered and still give null here, so callers must check the result.
    EXPECT_EQ(CRuntimeClass::CreateObject("CPtrList"), nullptr);
}

TEST(HeldFileVersion, AScopePutsThePreviousVersionBackHoweverItEnds) {
    EXPECT_EQ(GetHeldFileVersion(), kCurrentFileVersion);
    try {
        // The exception leaves the block while the scope is alive, so only its destructor can
        // restore the version.
        CHeldFileVersionScope held(0x310);
        EXPECT_EQ(GetHeldFileVersion(), 0x310);
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetHeldFileVersion(), kCurrentFileVersion);
}

} // namespace
