// Registered classes and helpers shared by the archive tests.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CObject.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// A serializable class of fixed schema 1 holding a number and a reference to another object it
// does not own. Live instances are tracked so that tests see what reading allocated and can
// free whatever a failed read left behind.
class CTestShape : public CObject {
    DECLARE_SERIAL(CTestShape)

public:
    CTestShape() { Live().insert(this); }
    explicit CTestShape(int value) : m_value(value) { Live().insert(this); }
    ~CTestShape() override { Live().erase(this); }
    void Serialize(CArchive& ar) override;

    static std::set<CTestShape*>& Live();
    static void DeleteAll();

    int m_value = 0;
    CObject* m_ref = nullptr;
};

// A class that reads every schema; it records the schema it was read with.
class CTestVersioned : public CTestShape {
    DECLARE_SERIAL(CTestVersioned)

public:
    void Serialize(CArchive& ar) override;
    UINT m_readSchema = 0;
    CString m_name;
};

// Bytes written by fn into a storing archive over a memory file.
std::string StoreBytes(const std::function<void(CArchive&)>& fn);
// Runs fn on a loading archive over the bytes.
void LoadBytes(const std::string& bytes, const std::function<void(CArchive&)>& fn);
// Bytes from hexadecimal pairs separated by spaces: "FF 00 7F".
std::string Hex(const char* pairs);
