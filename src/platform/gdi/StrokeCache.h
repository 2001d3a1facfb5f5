// The outlines of paths drawn again and again. Outlining a curved path with a wide pen costs more
// than filling the result, and a text draws the same letter's outline, ring by ring, at every
// place the letter stands: the last outlines are kept, keyed by the exact points and pen.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include <QtGui/QPainterPath>

class QPainterPathStroker;

namespace Gdiplus {

class GraphicsPath;

// Runs body(first, end) over ranges of indices that together cover 0 to count - 1 once, on
// several threads at once or on the calling one.
using ShareOut = std::function<void(int count, const std::function<void(int, int)>& body)>;

class StrokeCache {
public:
    // capacity: the bytes the kept outlines and their keys may take.
    explicit StrokeCache(std::size_t capacity) : m_capacity(capacity) {}

    // The stroker's outline of the path, from the cache when the same path was outlined with
    // the same settings before.
    QPainterPath Stroke(const QPainterPathStroker& stroker, const GraphicsPath& path);

    // The outlines of several paths with one stroker, in order, as Stroke gives them. Those not
    // kept are made by share, each once: one path's outline needs nothing of another's.
    std::vector<QPainterPath> StrokeAll(const QPainterPathStroker& stroker,
                                        const std::vector<const GraphicsPath*>& paths,
                                        const ShareOut& share);

    // One cache a thread, big enough for the outline rings of a page of different letters.
    static StrokeCache& ForThisThread();

private:
    using Order = std::list<const std::string*>; // keys of the map, whose nodes stay put
    struct Entry {
        QPainterPath stroke;
        std::size_t bytes;
        Order::iterator use;
    };

    // The kept outline of the key, now the most recently used; null when none is kept.
    const QPainterPath* Find(const std::string& key);
    void Keep(std::string key, const QPainterPath& stroke);

    std::size_t m_capacity;
    std::size_t m_bytes = 0;
    Order m_order; // most recently used first
    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace Gdiplus
