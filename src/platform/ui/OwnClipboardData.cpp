/*
 * Keeps clipboard formats in two stores, m_blocks and QMimeData's own, and answers for both. A
 * read looks among the blocks first and builds the bytes from the block at that moment.
 */
#include "platform/ui/OwnClipboardData.h"

void OwnClipboardData::SetBlock(const QString& type, HeldBlockRef block) {
    // Bytes of the type carried over from before give way to the block.
    removeFormat(type);
    m_blocks[type] = std::move(block);
}

HeldBlockRef OwnClipboardData::Block(const QString& type) const {
    const auto it = m_blocks.find(type);
    return it == m_blocks.end() ? nullptr : it->second;
}

void OwnClipboardData::CarryOver(const QMimeData& from) {
    const auto* own = dynamic_cast<const OwnClipboardData*>(&from);
    if (own != nullptr) {
        for (const auto& [type, block] : own->m_blocks) {
            // A block already set here for the type stays; the carried one does not replace it.
            m_blocks.try_emplace(type, block);
        }
    }
    for (const QString& type : from.formats()) {
        // Types shared as blocks above are skipped, since from.data() would turn each into bytes.
        if (own == nullptr || !own->m_blocks.contains(type)) {
            setData(type, from.data(type));
        }
    }
    // A picture may be held as an image rather than as bytes of a format.
    if (from.hasImage()) {
        setImageData(from.imageData());
    }
}

QStringList OwnClipboardData::formats() const {
    QStringList types = QMimeData::formats();
    for (const auto& [type, block] : m_blocks) {
        if (!types.contains(type)) {
            types.append(type);
        }
    }
    return types;
}

QVariant OwnClipboardData::retrieveData(const QString& type, QMetaType metaType) const {
    const auto it = m_blocks.find(type);
    if (it == m_blocks.end()) {
        return QMimeData::retrieveData(type, metaType);
    }
    HGLOBAL h = it->second->Handle();
    const auto* bytes = static_cast<const char*>(GlobalLock(h));
    // The QByteArray makes its own copy, so the block can be unlocked before the data is returned.
    QByteArray data(bytes, static_cast<qsizetype>(GlobalSize(h)));
    GlobalUnlock(h);
    return data;
}
