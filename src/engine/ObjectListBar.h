// The main window's object list as the engine sees it: every selection change and every part
// that joins or leaves a group is shown there. The main frame installs itself; without a main
// window (tests, exports) nothing is shown.
#pragma once

class CVxParts;

class ObjectListBar {
public:
    virtual ~ObjectListBar() = default;

    // A part without an entry gets one; a part with one gets its selected state.
    virtual void AddToObjectList(CVxParts* part, int select, int redraw) = 0;
    // With a part: marks its entry empty. With purge 1: deletes the emptied entries.
    virtual int PurgeObjectList(CVxParts* part, int purge) = 0;
    // Lists every part of the current block again.
    virtual void RefreshObjectList() = 0;
    // The part's entry moves the way the part moved in the stacking order.
    virtual void ObjectListToFront(CVxParts* /*part*/) {}
    virtual void ObjectListForward(CVxParts* /*part*/) {}
    virtual void ObjectListBackward(CVxParts* /*part*/) {}
    virtual void ObjectListToBack(CVxParts* /*part*/) {}
    // The entry of the old part now stands for the new one.
    virtual void ReplaceInObjectList(CVxParts* /*old*/, CVxParts* /*replacement*/) {}
};

// The installed bar, or null.
ObjectListBar* GetObjectListBar();
void SetObjectListBar(ObjectListBar* bar);
