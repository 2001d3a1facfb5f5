// Where the folder tree learns which volumes exist and which medium each holds. The system's
// own source reads the mount table; tests hand the tree a fake one.
#pragma once

#include "platform/base/MountedVolumes.h"

#include <vector>

class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual std::vector<MountedVolume> List() = 0;
    // False when the medium cannot be read (not ready, not mounted).
    virtual bool ReadSerial(const CString& root, CString& serial) = 0;
};

class SystemVolumeSource : public VolumeSource {
public:
    std::vector<MountedVolume> List() override { return ListMountedVolumes(); }
    bool ReadSerial(const CString& root, CString& serial) override {
        return ReadVolumeSerial(root, serial);
    }
};
