// The full picture of a material or favourite file, as the browser pages enlarge it and hand
// it on: a metafile by its ending, any other file as a bitmap by the loader of its ending.
// Also where the program's CDs are looked for.
#pragma once

#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CDIB;
class CWMF;
class VolumeSource;

// ".WMF" or ".EMF" at the end, in any case.
bool IsMetafilePath(const CString& path);
// The bitmap of the file with its mask, or null: a metafile, or a file that does not load.
std::unique_ptr<CDIB> LoadPicture(const CString& path);
// The metafile, or null when it does not load.
std::unique_ptr<CWMF> LoadMetafilePicture(const CString& path);

// The roots of the mounted CD-ROM volumes, in the order the source lists them.
std::vector<CString> CdRoots(VolumeSource& volumes);
// The path relative to a CD's root (a folder and a file name) under each CD-ROM's root.
std::vector<CString> CdCandidates(VolumeSource& volumes, const CString& relative);
