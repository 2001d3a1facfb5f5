// The version of the design file being read. The application sets it while a document is read,
// and the readers of records that grew over the versions consult it; outside a read it is the
// current version, so that records from the clipboard are taken as current.
#pragma once

constexpr int kCurrentFileVersion = 0x510;

int GetHeldFileVersion();
void SetHeldFileVersion(int version);

// Holds a version for the time of one read and puts the previous one back however it ends.
class CHeldFileVersionScope {
public:
    explicit CHeldFileVersionScope(int version) : m_previous(GetHeldFileVersion()) {
        SetHeldFileVersion(version);
    }
    ~CHeldFileVersionScope() { SetHeldFileVersion(m_previous); }
    CHeldFileVersionScope(const CHeldFileVersionScope&) = delete;
    CHeldFileVersionScope& operator=(const CHeldFileVersionScope&) = delete;

private:
    int m_previous;
};
