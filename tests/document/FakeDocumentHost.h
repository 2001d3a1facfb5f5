// A document host without windows for the document tests that can pretend to have them: it
// records what the document asked of the shell and remembers the pages handed to the views.
#pragma once

#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/FigureDefaults.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"

#include <string>
#include <vector>

// Stands in for the shell. Tests set the public flags to pretend that windows or views exist, and
// afterwards read what the document handed over. Pages and the editor environment are kept as
// plain pointers and are not owned.
class FakeDocumentHost : public HeadlessDocumentHost {
public:
    bool HasMainWindow() override { return mainWindow; }
    bool GetFrameFigureDefaults(FigureDefaults& out) override {
        // Without a main window the caller's defaults stay untouched.
        if (!mainWindow) {
            return false;
        }
        out = frameFigureDefaults;
        return true;
    }
    void InsertSheet(int index, const CString& name) override {
        // Noted and then passed on to the base class, unlike the other noted calls, which do
        // nothing further.
        calls.push_back("InsertSheet");
        HeadlessDocumentHost::InsertSheet(index, name);
    }
    void RemoveSheetTabs() override { calls.push_back("RemoveSheetTabs"); }
    bool HasBlockEditorView() override { return editorView; }
    bool HasSheetView() override { return sheetView; }
    int GetSheetViewLabelIndex() override { return sheetViewLabel; }
    void ClearEditorSelection() override { calls.push_back("ClearEditorSelection"); }
    void EndEditorTyping() override { calls.push_back("EndEditorTyping"); }
    void SetEditorPage(CVxPartsList* page, PageHandOver how) override {
        editorPage = page;
        editorHandOver = how;
    }
    void SetSheetViewPage(CVxPartsList* page) override { sheetViewPage = page; }
    CVxEventDefine* GetEditorEnvironment() override { return editorEnvironment; }
    void BeginWait(const CString& text) override {
        // The text stays after the wait ends, so a test can still read it. The counter returns to
        // zero when begins and ends match, and goes below zero on an extra end.
        waitText = text;
        ++waitsOpen;
    }
    void EndWait() override { --waitsOpen; }
    void SelectDocumentPrinter() override { calls.push_back("SelectDocumentPrinter"); }
    void UpdatePrinterMetrics(int) override { calls.push_back("UpdatePrinterMetrics"); }

    bool mainWindow = false;
    bool editorView = false;
    bool sheetView = false;
    int sheetViewLabel = 0;
    FigureDefaults frameFigureDefaults;
    CVxPartsList* editorPage = nullptr;
    PageHandOver editorHandOver = PageHandOver::anotherPage;
    CVxPartsList* sheetViewPage = nullptr;
    CVxEventDefine* editorEnvironment = nullptr;
    CString waitText;
    int waitsOpen = 0;
    // Names in the order of the calls. Page hand-overs and waits are not listed here; they have
    // their own fields.
    std::vector<std::string> calls;
};
