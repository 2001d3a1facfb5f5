/*
 * Turns Qt's list of mounted file systems into volume records and derives an identity string for a
 * single mount. The listing filters by mount path or file system type, then classifies what is
 * left by type name first and by the kernel's sysfs flag last. The identity lookup resolves the
 * device node and searches the /dev/disk link folders for a link that leads to it. Nothing is kept
 * between calls, so each one asks the system again.
 */
#include "platform/base/MountedVolumes.h"

#include "platform/base/FilePath.h"

#include <filesystem>
#include <fstream>

#include <QtCore/QStorageInfo>

namespace fs = std::filesystem;

namespace {

// The trailing slash in each base means that "/mnt/usb" matches, while "/mnt" itself and "/mntold"
// do not.
bool IsUserMountPoint(const QString& root) {
    for (const char* base : {"/media/", "/run/media/", "/mnt/"}) {
        if (root.startsWith(QString::fromLatin1(base))) {
            return true;
        }
    }
    return false;
}

bool IsNetworkType(const QByteArray& type) {
    return type.startsWith("nfs") || type == "cifs" || type == "smb3" || type == "smbfs" ||
           type == "sshfs" || type == "fuse.sshfs" || type == "9p";
}

// The kernel's removable flag of the device or of the disk it is a partition of.
bool IsRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/")) {
        return false;
    }
    std::error_code error;
    // The entries of /sys/class/block are links; "/dev/sdb1" is looked up as "sdb1" and resolves
    // to a folder nested in the folder of its disk.
    const fs::path block =
        fs::canonical(fs::path("/sys/class/block") / device.mid(5).toStdString(), error);
    if (error) {
        return false;
    }
    // A partition's own folder has no "removable" file, so the read fails there and the parent is
    // tried: for sdb1 that is sdb.
    for (const fs::path& dir : {block, block.parent_path()}) {
        std::ifstream in(dir / "removable");
        int flag = 0;
        if (in >> flag) {
            return flag == 1;
        }
    }
    return false;
}

VolumeKind KindOf(const QStorageInfo& info) {
    const QByteArray type = info.fileSystemType();
    if (type == "iso9660" || type == "udf") {
        return VolumeKind::cdrom;
    }
    if (IsNetworkType(type)) {
        return VolumeKind::network;
    }
    if (type == "tmpfs" || type == "ramfs") {
        return VolumeKind::ramDisk;
    }
    return IsRemovableDevice(info.device()) ? VolumeKind::removable : VolumeKind::fixed;
}

// The name in /dev/disk/<folder> whose link leads to the device.
std::string LinkNameFor(const char* folder, const fs::path& device) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path("/dev/disk") / folder, error)) {
        // A link that cannot be resolved gives an empty path, which matches no device, and the
        // search goes on.
        std::error_code ignored;
        if (fs::canonical(entry.path(), ignored) == device) {
            return entry.path().filename().string();
        }
    }
    return {};
}

} // namespace

std::vector<MountedVolume> ListMountedVolumes() {
    std::vector<MountedVolume> volumes{{CString("/"), VolumeKind::fixed}};
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        const QString root = info.rootPath();
        if (root == QLatin1String("/") || !info.isValid() || !info.isReady()) {
            continue;
        }
        if (!IsUserMountPoint(root) && !IsNetworkType(info.fileSystemType())) {
            continue;
        }
        volumes.push_back({PathFromNative(root.toStdString()), KindOf(info)});
    }
    return volumes;
}

bool ReadVolumeSerial(const CString& root, CString& serial) {
    const QStorageInfo info(QString::fromStdString(PathToNative(root)));
    // QStorageInfo describes the volume that contains a path, so without comparing the roots an
    // ordinary folder would get the serial of the volume it lies on.
    if (!info.isValid() || !info.isReady() ||
        info.rootPath() != QString::fromStdString(PathToNative(root))) {
        return false;
    }
    std::error_code error;
    const fs::path device = fs::canonical(info.device().toStdString(), error);
    std::string id;
    if (!error) {
        id = LinkNameFor("by-uuid", device);
        if (id.empty()) {
            id = LinkNameFor("by-label", device);
        }
    }
    if (id.empty()) {
        id = info.device().toStdString();
    }
    serial = PathFromNative(id);
    return true;
}
