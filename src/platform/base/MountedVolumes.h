// The volumes the file system has mounted, as the folder trees show them in place of drive
// letters: "/" first, then every ready volume mounted under /media, /run/media or /mnt, and
// every network file system, each with its kind and an identity that changes with the medium.
#pragma once

#include "platform/base/CString.h"

#include <vector>

enum class VolumeKind { fixed, removable, cdrom, network, ramDisk };

struct MountedVolume {
    CString root; // the mount point
    VolumeKind kind = VolumeKind::fixed;
};

std::vector<MountedVolume> ListMountedVolumes();
// The identity of the medium mounted at the root: its file system's UUID, else its label, else
// the device's name. False when nothing is mounted there or it is not ready.
bool ReadVolumeSerial(const CString& root, CString& serial);
