// The pictures parts hold: shared between copies by their use counts, deleted by the last holder
// that lets go.
#pragma once

class CDIB;
class CVxImageItem;

// Lets go of a shared image: deleted by its last holder, else one holder fewer; slot null.
void ReleaseDib(CDIB*& slot);

// Holds item in slot with its use count set to 1 (releasing what slot held); an item already
// held changes nothing, and null only releases.
void HoldPicture(CVxImageItem*& slot, CVxImageItem* item);
void ReleasePicture(CVxImageItem*& slot);
// The picture for a copy: item itself one use more when share is set, else a clone of it with
// use count 1 (null when it cannot be cloned).
CVxImageItem* PictureForCopy(CVxImageItem* item, int share);

class CArchive;

// The picture of a picture fill in the archive, after the fill record: written by the item
// itself when the fill type is 4 (an empty item when none is held, so that a reader finds what
// the type promises), and read into a new item held in slot.
void SerializeFillPicture(CArchive& ar, int fillType, CVxImageItem*& slot);
