// The class library's doubly linked list. A POSITION names one element and stays valid while
// other elements come and go; it is null past either end. Elements are values: a list of
// pointers does not own what they point to.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

#include <stdexcept>

struct VxPosition;
using POSITION = VxPosition*;

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
public:
    // The block size of the class library's allocator is accepted and not needed.
    explicit CList(INT_PTR /*blockSize*/ = 10) {}
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return Checked(m_head)->data; }
    const TYPE& GetHead() const { return Checked(m_head)->data; }
    TYPE& GetTail() { return Checked(m_tail)->data; }
    const TYPE& GetTail() const { return Checked(m_tail)->data; }

    POSITION AddHead(ARG_TYPE value) { return InsertNode(nullptr, m_head, value); }
    POSITION AddTail(ARG_TYPE value) { return InsertNode(m_tail, nullptr, value); }
    void AddTail(const CList* other) {
        for (Node* n = other->m_head; n; n = n->next) {
            AddTail(n->data);
        }
    }
    TYPE RemoveHead() { return Take(Checked(m_head)); }
    TYPE RemoveTail() { return Take(Checked(m_tail)); }
    void RemoveAll() {
        while (m_head) {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(m_head); }
    POSITION GetTailPosition() const { return ToPos(m_tail); }
    // Returns the element at pos and moves pos to the next (or previous) one.
    TYPE& GetNext(POSITION& pos) {
        Node* n = Checked(FromPos(pos));
        pos = ToPos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* n = Checked(FromPos(pos));
        pos = ToPos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* n = Checked(FromPos(pos));
        pos = ToPos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const {
        Node* n = Checked(FromPos(pos));
        pos = ToPos(n->prev);
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return Checked(FromPos(pos))->data; }
    const TYPE& GetAt(POSITION pos) const { return Checked(FromPos(pos))->data; }
    void SetAt(POSITION pos, ARG_TYPE value) { Checked(FromPos(pos))->data = value; }
    void RemoveAt(POSITION pos) { Take(Checked(FromPos(pos))); }
    POSITION InsertBefore(POSITION pos, ARG_TYPE value) {
        if (!pos) {
            return AddHead(value);
        }
        Node* n = FromPos(pos);
        return InsertNode(n->prev, n, value);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE value) {
        if (!pos) {
            return AddTail(value);
        }
        Node* n = FromPos(pos);
        return InsertNode(n, n->next, value);
    }

    // The first element equal to value after startAfter (from the head when null), or null.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        for (Node* n = startAfter ? FromPos(startAfter)->next : m_head; n; n = n->next) {
            if (n->data == value) {
                return ToPos(n);
            }
        }
        return nullptr;
    }
    // The element at a 0-based index from the head, or null outside the list.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_count) {
            return nullptr;
        }
        Node* n = m_head;
        while (index-- > 0) {
            n = n->next;
        }
        return ToPos(n);
    }

protected:
    // The archive form of the lists that have one: the count, then every element from the head.
    // Reading appends; the elements read before a failure stay in the list.
    void SerializeElements(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_count));
            for (Node* n = m_head; n; n = n->next) {
                ar << n->data;
            }
            return;
        }
        for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
            TYPE value{};
            ar >> value;
            AddTail(value);
        }
    }

private:
    struct Node {
        Node* prev;
        Node* next;
        TYPE data;
    };
    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* FromPos(POSITION p) { return reinterpret_cast<Node*>(p); }
    static Node* Checked(Node* n) {
        if (!n) {
            throw std::out_of_range("CList: no element at this position");
        }
        return n;
    }
    POSITION InsertNode(Node* prev, Node* next, ARG_TYPE value) {
        Node* n = new Node{prev, next, value};
        (prev ? prev->next : m_head) = n;
        (next ? next->prev : m_tail) = n;
        ++m_count;
        return ToPos(n);
    }
    TYPE Take(Node* n) {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        TYPE value = std::move(n->data);
        delete n;
        --m_count;
        return value;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};
