// What this program puts on the clipboard. The blocks of its formats stay as they were handed to
// SetClipboardData and are turned into bytes only when someone reads them through Qt (another
// program, or a widget of this one): a paste inside the program reads the very block that was
// copied, with no copy of its bytes into Qt's data and out again. Pictures and the formats
// carried over from the clipboard before are held by QMimeData.
#pragma once

#include "platform/ui/HeldBlock.h"

#include <map>

#include <QtCore/QMimeData>

class OwnClipboardData final : public QMimeData {
public:
    // Replaces a block of the same type; the block is read by others, never written.
    void SetBlock(const QString& type, HeldBlockRef block);
    // Null when the type is not held as a block.
    HeldBlockRef Block(const QString& type) const;
    // Holds the formats of other data: the blocks of this program's own data are shared, the
    // rest copied.
    void CarryOver(const QMimeData& from);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType metaType) const override;

private:
    std::map<QString, HeldBlockRef> m_blocks;
};
