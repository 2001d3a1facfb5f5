// A volume source of one fixed volume at a folder the test chose, whose medium never changes.
#pragma once

#include "browser/VolumeSource.h"

class OneVolume : public VolumeSource {
public:
    std::vector<MountedVolume> List() override { return {{root, VolumeKind::fixed}}; }
    bool ReadSerial(const CString&, CString& serial) override {
        serial = "1";
        return true;
    }
    CString root;
};
