// What the text bar does to the selection: a face or size given to every selected text part, each
// through the setter it reads, and the values the selected art text parts share.
#include "EditCommandsFixture.h"
#include "engine/PartKindServices.h"
#include "engine/VxGroupParts.h"
#include "platform/base/CodePage.h"

#include <cstdint>
#include <cstring>

namespace {

// A text part that keeps its attributes as parameters: faces, size in tenths, colour.
class ParamTextPart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new ParamTextPart(*this); }
    // Hands out the faces one by one into the caller's list and the size as a double, while
    // SetParam below takes the size as an int16. The answer 1 tells the caller that the part has
    // the attribute.
    int GetParam(int id, void* value, int extra) override {
        switch (id) {
        case kParamFaceNames:
            for (const CString& face : faces) {
                static_cast<FaceNameRequest*>(value)->names.AddTail(face);
            }
            return 1;
        case kParamTextSize:
            *static_cast<double*>(value) = tenths;
            return 1;
        case kParamTextColour:
            *static_cast<COLORREF*>(value) = colour;
            return 1;
        default:
            return CVxRectParts::GetParam(id, value, extra);
        }
    }
    int SetParam(int id, const void* value, int extra) override {
        if (id == kParamFaceNames) {
            for (CString& face : faces) {
                for (const FaceSubstitution& pair :
                     *static_cast<const FaceSubstitutionList*>(value)) {
                    if (pair.oldName == face) {
                        face = pair.newName;
                        // Stops at the first pair that fits. With the pairs a to b and b to c, a
                        // face a ends as b; going on would carry it to c.
                        break;
                    }
                }
            }
            return 1;
        }
        if (id == kParamTextSize) {
            // Reads exactly two bytes, so the caller has to pass an int16 here and not the int32
            // the text setter takes.
            tenths = *static_cast<const std::int16_t*>(value);
            return 1;
        }
        return CVxRectParts::SetParam(id, value, extra);
    }

    std::vector<CString> faces;
    // Tenths of the size shown in the bar: 105 stands for 10.5.
    double tenths = 0.0;
    COLORREF colour = 0;
};

// A part whose attributes go through the text setter, which reads a size as an int32 and a
// face as a bare name.
class SetterTextPart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new SetterTextPart(*this); }
    std::string face;
    // Also in tenths, but an int32.
    std::int32_t size = 0;
};

class TextSetterServices : public PartKindServices {
public:
    // Puts itself in place as the program-wide services, and the destructor sets them back to null
    // rather than to earlier ones, so only one such object should live at a time.
    TextSetterServices() { SetPartKindServices(this); }
    ~TextSetterServices() override { SetPartKindServices(nullptr); }
    // A copy's destructor would take away the registration while the first object is still in use.
    TextSetterServices(const TextSetterServices&) = delete;
    TextSetterServices& operator=(const TextSetterServices&) = delete;

    // From here to ReplaceReadPart the answers are empty ones, as the text tests need no
    // backgrounds or image frames.
    std::unique_ptr<CVxParts> CreateBackground() override { return nullptr; }
    void SetBackgroundRect(CVxParts&, const DRect&) override {}
    void DrawBackground(CVxParts&, CDC*, CVxEventDefine*, const RECT*, int, int) override {}
    int GetBackgroundFitKind(CVxParts&) override { return 0; }
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts&) override {
        return nullptr;
    }
    bool IsImageFrame(CVxParts&) override { return false; }
    void SetImageFrameRect(CVxParts&, const DRect&) override {}
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts&) override { return nullptr; }
    // Picks the way an attribute takes: only a SetterTextPart goes through SetTextParam, while a
    // ParamTextPart gets none and is set through its own SetParam.
    TextSetter GetTextSetter(CVxParts& part) override {
        return dynamic_cast<SetterTextPart*>(&part) != nullptr ? TextSetter::plain
                                                               : TextSetter::none;
    }
    int SetTextParam(CVxParts& part, CDC* /*dc*/, int id, const void* value, int) override {
        // The unchecked cast relies on GetTextSetter having answered plain for this part, which it
        // does for this class alone.
        auto& text = static_cast<SetterTextPart&>(part);
        if (id == kParamFaceNames) {
            // The face arrives as a bare zero-ended string, not as the list of substitutions
            // SetParam gets.
            text.face = static_cast<const char*>(value);
        } else if (id == kParamTextSize) {
            text.size = *static_cast<const std::int32_t*>(value);
        }
        return 1;
    }
};

class TextBarTest : public EditCommandsTest {
protected:
    // Adds an art text part to the block. The faces are written as UTF-8 in the tests and stored
    // in code page 932, which is why the checks convert them back.
    ParamTextPart* AddArt(std::vector<const char*> faces, double tenths, COLORREF colour,
                          bool locked = false) {
        auto* part = AddFrame<ParamTextPart>(0, 0, 10, 10);
        for (const char* face : faces) {
            part->faces.push_back(SJ(face));
        }
        part->tenths = tenths;
        part->colour = colour;
        part->SetLocked(locked ? 1 : 0);
        // The kind is filed under the part's address, so the entry has to go when the part is
        // deleted.
        kinds.kinds[part] = EditingKind::artText;
        return part;
    }

    // As a member it is registered for the whole of each test, since GoogleTest builds a new
    // fixture for every one.
    TextSetterServices services;
};

TEST_F(TextBarTest, AFaceGoesToEveryFaceOfEachPartThroughTheSetterItReads) {
    MakeView(640, 480);
    ParamTextPart* own = AddFrame<ParamTextPart>(0, 0, 10, 10);
    // Two different faces, to show that a change replaces each of them and not just the first.
    own->faces = {SJ("ＭＳ 明朝"), SJ("ＭＳ Ｐゴシック")};
    SetterTextPart* setter = AddFrame<SetterTextPart>(0, 0, 10, 10);
    CVxRectParts* plain = AddFrame(20, 20, 30, 30);

    view->SetSelectionFontName(SJ("ＭＳ ゴシック"));
    EXPECT_EQ(own->faces, (std::vector<CString>{SJ("ＭＳ ゴシック"), SJ("ＭＳ ゴシック")}));
    EXPECT_EQ(cp932::ToUtf8(setter->face.c_str()), "ＭＳ ゴシック");
    EXPECT_EQ(plain->GetPointCount(), 2) << "a part without faces is left alone";
    EXPECT_TRUE(Modified());
    view->GetEvent().Undo();
    // One undo uses up the history although two parts changed, so the whole selection shares a
    // step.
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "one undo step";
}

TEST_F(TextBarTest, ASizeReachesTheSetterAsAnInt32AndThePartAsAnInt16) {
    MakeView(640, 480);
    ParamTextPart* own = AddFrame<ParamTextPart>(0, 0, 10, 10);
    SetterTextPart* setter = AddFrame<SetterTextPart>(0, 0, 10, 10);
    view->SetSelectionTextSize(10.56);
    // 10.56 is 105.6 in tenths and is cut, not rounded, to 105 on both ways.
    EXPECT_EQ(own->tenths, 105.0);
    EXPECT_EQ(setter->size, 105);
    EXPECT_TRUE(Modified());
}

TEST_F(TextBarTest, CommonValuesOfTheSelectedArtTextEmptyAtTheFirstDifference) {
    // The start values go in and the common ones come out through the same variables. An empty
    // string or a colour of -1 means no value yet on the way in and no common value on the way
    // out. Only the first face of a part counts, so "x" in the first case makes no difference, and
    // 120 tenths reads "12" while 105 reads "10.5".
    const struct {
        const char* name;
        std::vector<std::vector<const char*>> faces;
        std::vector<double> tenths;
        std::vector<COLORREF> colours;
        const char* startFace;
        const char* startSize;
        COLORREF startColour;
        const char* face;
        const char* size;
        COLORREF colour;
    } cases[] = {
        {"all alike",
         {{"ＭＳ 明朝"}, {"ＭＳ 明朝", "x"}},
         {120, 120},
         {5, 5},
         "",
         "",
         static_cast<COLORREF>(-1),
         "ＭＳ 明朝",
         "12",
         5},
        {"a size with tenths",
         {{"a"}},
         {105},
         {5},
         "",
         "",
         static_cast<COLORREF>(-1),
         "a",
         "10.5",
         5},
        {"different",
         {{"a"}, {"b"}},
         {120, 100},
         {5, 6},
         "",
         "",
         static_cast<COLORREF>(-1),
         "",
         "",
         static_cast<COLORREF>(-1)},
        {"starting values count as the first",
         {{"a"}},
         {120},
         {5},
         "b",
         "12",
         6,
         "",
         "12",
         static_cast<COLORREF>(-1)},
        {"no art text keeps the start", {}, {}, {}, "b", "9", 6, "b", "9", 6},
    };
    MakeView(320, 240);
    for (const auto& k : cases) {
        Block()->DeleteAll();
        // The map is keyed by the parts just deleted, and a new part could be given one of their
        // addresses.
        kinds.kinds.clear();
        // One index runs through all three lists, so a case needs as many sizes and colours as it
        // has face lists.
        for (size_t i = 0; i < k.faces.size(); ++i) {
            AddArt(k.faces[i], k.tenths[i], k.colours[i]);
        }
        // A locked part that differs from all the others. If it counted, no common value would
        // survive, and the case without art text would not keep its start values.
        AddArt({"locked"}, 330, 77, true);
        CString face = SJ(k.startFace);
        CString size = k.startSize;
        COLORREF colour = k.startColour;
        view->GetCommonArtTextFontName(face);
        view->GetCommonArtTextSize(size);
        view->GetCommonArtTextColor(colour);
        EXPECT_EQ(cp932::ToUtf8(face.c_str()), k.face) << k.name;
        EXPECT_STREQ(size.c_str(), k.size) << k.name;
        EXPECT_EQ(colour, k.colour) << k.name;
    }
}

TEST_F(TextBarTest, AtLeastNOfAClassCountsDerivedMembers) {
    CVxPartsPtrList list;
    CVxRectParts rect;
    CVxGroupParts group;
    // The list holds only the addresses of these local parts.
    list.AddTail(&rect);
    list.AddTail(&group);
    // Both parts derive from CVxParts, so it reaches 2 but not 3; only the group counts as
    // CVxGroupParts. Asking for at least 0 is true whatever the list holds.
    const struct {
        const CRuntimeClass* cls;
        int n;
        bool answer;
    } cases[] = {
        {RUNTIME_CLASS(CVxParts), 2, true},      {RUNTIME_CLASS(CVxParts), 3, false},
        {RUNTIME_CLASS(CVxGroupParts), 1, true}, {RUNTIME_CLASS(CVxGroupParts), 2, false},
        {RUNTIME_CLASS(CVxGroupParts), 0, true},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(HasAtLeastOfClass(list, k.cls, k.n), k.answer)
            << k.cls->m_lpszClassName << " " << k.n;
    }
}

} // namespace
