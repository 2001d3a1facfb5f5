// What the editing views need of part kinds that other subsystems define: the polygon and curve
// parts' own switch against point editing, the decorated text part's layout after it was
// created and the month a calendar part shows. The application installs the one
// implementation; without it no such part exists.
#pragma once

class CVxEventDefine;
class CVxParts;

class EditingPartKinds {
public:
    virtual ~EditingPartKinds() = default;

    // True for a polygon or curve part whose own flag forbids point editing.
    virtual bool RefusesPointEdit(CVxParts& part) = 0;
    // A decorated text part lays itself out for the view; other parts are left alone.
    virtual void LayoutAfterCreation(CVxParts& part, CVxEventDefine* env) = 0;
    // A calendar part's year and month; false for every other part.
    virtual bool GetCalendarMonth(CVxParts& /*part*/, int& /*year*/, int& /*month*/) {
        return false;
    }
};

// The installed kinds, or null. The installer keeps them alive while they are installed.
EditingPartKinds* GetEditingPartKinds();
void SetEditingPartKinds(EditingPartKinds* kinds);
