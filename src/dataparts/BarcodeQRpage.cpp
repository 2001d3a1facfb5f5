/*
 * Runs the dialog page on which a QR code's content and symbol settings are edited. OnInitDialog
 * copies the part's records into workSettings and workData, and LoadFromWorkingCopies turns these
 * into the members that UpdateData moves to and from the controls. While the page is open,
 * handlers keep carrier, kind, preset, version and cell size current in the working copies,
 * because the layout and the size label are worked out from those. OnKillActive checks the
 * entries, gathers the remaining settings, tries out the symbol and then writes both records back.
 */
#include "dataparts/BarcodeQRpage.h"

#include "dataparts/QRmakerProDlg.h"
#include "dataparts/VxQRcodeParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/QRPageTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CBarcodeQRpage, CPropertyPage)

BEGIN_MESSAGE_MAP(CBarcodeQRpage, CPropertyPage)
ON_BN_CLICKED(IDC_QR_KIND_ADDRESS, OnKindAddress)
ON_BN_CLICKED(IDC_QR_KIND_MAIL, OnKindMail)
ON_BN_CLICKED(IDC_QR_KIND_BOOKMARK, OnKindBookmark)
ON_BN_CLICKED(IDC_QR_KIND_TEXT, OnKindText)
ON_BN_CLICKED(IDC_QR_DOCOMO, OnCarrierClicked)
ON_BN_CLICKED(IDC_QR_SOFTBANK_AU, OnCarrierClicked)
ON_BN_CLICKED(IDC_QR_GENERIC, OnCarrierClicked)
ON_CBN_SELCHANGE(IDC_QR_SIZE, OnSizeChanged)
ON_CBN_SELCHANGE(IDC_QR_VERSION, OnVersionChanged)
ON_EN_CHANGE(IDC_QR_CELL, OnCellChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_QR_CELL_SPIN, OnCellSpin)
ON_CBN_SELCHANGE(IDC_QR_EC, OnReadControls)
ON_CBN_SELCHANGE(IDC_QR_MARGIN, OnReadControls)
ON_BN_CLICKED(IDC_QR_AUTO_FIT, OnReadControls)
ON_BN_CLICKED(IDC_QR_WHITE, OnReadControls)
END_MESSAGE_MAP()

namespace {

// Both bounds serve typing, the up-down and the message on leaving; CheckFields tests them again
// as 35 and 100 hundredths, so change them together.
constexpr double kMinCell = 0.35;
constexpr double kMaxCell = 1.0;
// Last entry of the version list, and the version at which automatic fitting in OnKillActive gives
// up.
constexpr int kMaxPageVersion = 10;
constexpr int kTestResolution = 1000;

// A row of the size list, found by its list index. ecLevel is likewise an index, into the L, M, Q,
// H list, so 1 means M(15%).
struct SizePreset {
    const char* text;
    int version;
    double cellSize;
    int ecLevel;
};
const SizePreset kQRSizePresets[] = {
    {"小", 6, 0.38, 1}, {"中", 7, 0.46, 1}, {"大", 8, 0.52, 1}, {"任意", 0, 0, 0}};
// Index of the last row, whose zeros are not applied: OnSizeChanged leaves version, cell size and
// level as they are for it.
constexpr int kCustomPreset = 3;

// Indexed by workData.dataKind, so the order must agree with the kind constants and with the
// layouts table in ArrangeDataControls.
const int kKindRadios[] = {IDC_QR_KIND_ADDRESS, IDC_QR_KIND_MAIL, IDC_QR_KIND_BOOKMARK,
                           IDC_QR_KIND_TEXT};
const int kLabels[] = {IDC_QR_LABEL1, IDC_QR_LABEL2, IDC_QR_LABEL3, IDC_QR_LABEL4,
                       IDC_QR_LABEL5, IDC_QR_LABEL6, IDC_QR_LABEL7};
// Must hold the edits of all four kinds: ArrangeDataControls shows and hides just these, so one
// left out would not follow the kind.
const int kDataEdits[] = {IDC_QR_NAME,         IDC_QR_READING,   IDC_QR_TEL1, IDC_QR_TEL2,
                          IDC_QR_MAIL1,        IDC_QR_MAIL2,     IDC_QR_MEMO, IDC_QR_MAIL_ADDRESS,
                          IDC_QR_MAIL_SUBJECT, IDC_QR_MAIL_BODY, IDC_QR_URL,  IDC_QR_TITLE,
                          IDC_QR_TEXT};

// The captions for the label positions of kLabels, empty where unused, and the edits one kind
// shows. The initializer_list does not own its elements, so an instance must not outlive the table
// it is written in.
struct KindLayout {
    const char* labels[7];
    std::initializer_list<int> edits;
};

CString Trimmed(const CString& text) {
    CString t = text;
    t.Trim();
    return t;
}

// Looking at trail bytes too does no harm, since the lead byte before one has already ended the
// loop. Half-width katakana are single bytes in code page 932 and do not count.
bool HasDoubleByte(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (cp932::IsLeadByte(static_cast<unsigned char>(text[i]))) {
            return true;
        }
    }
    return false;
}

// A space (0x20) fails as well, and so does any byte of 0x80 or more, hence all Japanese text. An
// empty text passes.
bool AllPrintable(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x21 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsMailText(const CString& text) {
    if (!AllPrintable(text)) {
        return false;
    }
    // strchr would also find the terminator for a zero byte, but AllPrintable has already refused
    // such a text.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (std::strchr("`|#<>{}[]()\"\\'", text[i]) != nullptr) {
            return false;
        }
    }
    return true;
}

bool IsPhoneText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        // The zero byte needs its own test, because strchr finds the terminator of the list and
        // would let it through.
        if (text[i] == '\0' || std::strchr("0123456789-#*()", text[i]) == nullptr) {
            return false;
        }
    }
    return true;
}

// The template is registered here so that it is known by the time the page's window is made from
// IDD_QR_PAGE.
CBarcodeQRpage::CBarcodeQRpage() : CPropertyPage(IDD_QR_PAGE) {
    RegisterQRPageTemplate();
}

// The kind radio buttons have no line here, so UpdateData neither reads nor sets them;
// CheckRadioButton and the OnKind handlers do that.
void CBarcodeQRpage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_QR_AUTO_FIT, autoFit);
    DDX_CBIndex(pDX, IDC_QR_EC, ecIndex);
    DDX_CBIndex(pDX, IDC_QR_MARGIN, marginIndex);
    DDX_CBIndex(pDX, IDC_QR_SIZE, sizePresetIndex);
    DDX_CBIndex(pDX, IDC_QR_VERSION, versionIndex);
    DDX_Text(pDX, IDC_QR_CELL, cellText);
    DDX_Check(pDX, IDC_QR_WHITE, whiteBackground);
    DDX_Radio(pDX, IDC_QR_DOCOMO, carrier);
    DDX_Text(pDX, IDC_QR_MAIL1, mail1Text);
    DDX_Text(pDX, IDC_QR_MAIL2, mail2Text);
    DDX_Text(pDX, IDC_QR_READING, readingText);
    DDX_Text(pDX, IDC_QR_MAIL_BODY, mailBodyText);
    DDX_Text(pDX, IDC_QR_MAIL_SUBJECT, mailSubjectText);
    DDX_Text(pDX, IDC_QR_MAIL_ADDRESS, mailAddressText);
    DDX_Text(pDX, IDC_QR_MEMO, memoText);
    DDX_Text(pDX, IDC_QR_NAME, nameText);
    DDX_Text(pDX, IDC_QR_TEL1, tel1Text);
    DDX_Text(pDX, IDC_QR_TEL2, tel2Text);
    DDX_Text(pDX, IDC_QR_TEXT, plainText);
    DDX_Text(pDX, IDC_QR_TITLE, bookmarkTitleText);
    DDX_Text(pDX, IDC_QR_URL, urlText);
}

BOOL CBarcodeQRpage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    auto fill = [this](int id, auto&& add) {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
            add(*combo);
        }
    };
    fill(IDC_QR_SIZE, [](CComboBox& c) {
        for (const SizePreset& p : kQRSizePresets) {
            c.AddString(SJ(p.text));
        }
    });
    fill(IDC_QR_EC, [](CComboBox& c) {
        for (const char* level : {"L(7%)", "M(15%)", "Q(25%)", "H(30%)"}) {
            c.AddString(level);
        }
    });
    fill(IDC_QR_VERSION, [](CComboBox& c) {
        for (int v = 1; v <= kMaxPageVersion; ++v) {
            CString text;
            text.Format("%d", v);
            c.AddString(text);
        }
    });
    fill(IDC_QR_MARGIN, [](CComboBox& c) {
        for (int m = 4; m <= 10; ++m) {
            CString text;
            text.Format("%d", m);
            c.AddString(text);
        }
    });
    // The up-down only reports steps; the value itself lives in the edit. It rests at the middle
    // so that it can move either way.
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_QR_CELL_SPIN))) {
        spin->SetRange(0, 100);
        spin->SetPos(50);
    }
    // Without a part record the working copies keep their own initial values, and OnKillActive
    // skips the write back.
    if (partSettings != nullptr) {
        workSettings = *partSettings;
    }
    if (partData != nullptr) {
        workData = *partData;
    }
    // The order matters: the members come first, the label and layout are worked out from them and
    // the working copies, and UpdateData(FALSE) selects list rows, which must have been added by
    // then.
    LoadFromWorkingCopies();
    UpdateSizeLabel();
    ArrangeDataControls();
    UpdateData(FALSE);
    initialised = TRUE;
    return TRUE;
}

void CBarcodeQRpage::LoadFromWorkingCopies() {
    sizePresetIndex = workSettings.sizePreset;
    ecIndex = workSettings.ecLevel;
    // List indexes start at 0 but versions at 1 and margins at 4, so version 7 is index 6 and
    // margin 4 is index 0. OnKillActive reverses both.
    versionIndex = workSettings.version - 1;
    cellText.Format("%.2f", workSettings.cellSize);
    marginIndex = workSettings.marginCells - 4;
    autoFit = workSettings.autoFit;
    whiteBackground = workSettings.whiteBackground;
    carrier = workData.carrier;
    // The clamp keeps a kind outside 0 to 3 in a record from indexing past the table.
    CheckRadioButton(IDC_QR_KIND_ADDRESS, IDC_QR_KIND_TEXT,
                     kKindRadios[std::clamp(workData.dataKind, 0, 3)]);
    nameText = workData.name;
    readingText = workData.reading;
    tel1Text = workData.tel1;
    tel2Text = workData.tel2;
    mail1Text = workData.mail1;
    mail2Text = workData.mail2;
    memoText = workData.memo;
    mailAddressText = workData.mailAddress;
    mailSubjectText = workData.mailSubject;
    mailBodyText = workData.mailBody;
    bookmarkTitleText = workData.bookmarkTitle;
    urlText = workData.bookmarkUrl;
    plainText = workData.text;
}

void CBarcodeQRpage::StoreTexts() {
    workData.name = nameText;
    workData.reading = readingText;
    workData.tel1 = tel1Text;
    workData.tel2 = tel2Text;
    workData.mail1 = mail1Text;
    workData.mail2 = mail2Text;
    workData.memo = memoText;
    workData.mailAddress = mailAddressText;
    workData.mailSubject = mailSubjectText;
    workData.mailBody = mailBodyText;
    workData.bookmarkTitle = bookmarkTitleText;
    workData.bookmarkUrl = urlText;
    workData.text = plainText;
}

// Reads workSettings and not the controls, so callers must store a changed value there first. The
// sides come in tenths of a millimetre: 250 is shown as 25.00.
void CBarcodeQRpage::UpdateSizeLabel() {
    const DPoint side = CVxQRcodeParts().QRSize(&workSettings, false);
    CString text;
    text.Format("%.2f × %.2f mm"_sj.c_str(), side.x / 10.0, side.y / 10.0);
    SetDlgItemText(IDC_QR_SIZE_TEXT, text);
}

// Brings enabling, captions and visibility into line with the preset, carrier and kind. It may
// itself change workData.dataKind, so it must run after any change to one of the three.
void CBarcodeQRpage::ArrangeDataControls() {
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(on);
        }
    };
    for (const int id : {IDC_QR_DOCOMO, IDC_QR_SOFTBANK_AU, IDC_QR_GENERIC, IDC_QR_SIZE,
                         IDC_QR_WHITE, IDC_QR_MARGIN, IDC_QR_AUTO_FIT}) {
        enable(id, true);
    }
    // A fixed preset dictates these values, so they can be edited only with the last row of the
    // size list.
    for (const int id : {IDC_QR_EC, IDC_QR_VERSION, IDC_QR_CELL, IDC_QR_CELL_SPIN}) {
        enable(id, sizePresetIndex == kCustomPreset);
    }
    const bool generic = workData.carrier == kQRGeneric;
    // The generic carrier has only the plain text kind. The kind chosen before is not remembered,
    // so going back to another carrier leaves text selected.
    if (generic) {
        workData.dataKind = kQRText;
        CheckRadioButton(IDC_QR_KIND_ADDRESS, IDC_QR_KIND_TEXT, IDC_QR_KIND_TEXT);
    }
    for (const int id : kKindRadios) {
        enable(id, !generic);
    }
    const bool docomo = workData.carrier == kQRDocomo;
    // Rows stand in the order of kKindRadios. Only the DoCoMo bookmark has a title, so the other
    // carrier gets no caption for it.
    const KindLayout layouts[] = {
        {{"名前", "フリガナ", "TEL1", "TEL2", "e-MAIL1", "e-MAIL2", "メモ"},
         {IDC_QR_NAME, IDC_QR_READING, IDC_QR_TEL1, IDC_QR_TEL2, IDC_QR_MAIL1, IDC_QR_MAIL2,
          IDC_QR_MEMO}},
        {{"e-MAIL", "件名", "本文", "", "", "", ""},
         {IDC_QR_MAIL_ADDRESS, IDC_QR_MAIL_SUBJECT, IDC_QR_MAIL_BODY}},
        {{"URL", docomo ? "タイトル" : "", "", "", "", "", ""}, {IDC_QR_URL, IDC_QR_TITLE}},
        {{"テキスト", "", "", "", "", "", ""}, {IDC_QR_TEXT}},
    };
    const KindLayout& layout = layouts[std::clamp(workData.dataKind, 0, 3)];
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        SetDlgItemText(kLabels[i], SJ(layout.labels[i]));
    }
    // Hidden edits keep their text, so switching kinds back and forth loses nothing typed.
    for (const int id : kDataEdits) {
        const bool shown =
            std::find(layout.edits.begin(), layout.edits.end(), id) != layout.edits.end();
        if (CWnd* edit = GetDlgItem(id)) {
            edit->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        }
    }
    // The title edit belongs to the bookmark layout and stays visible for other carriers; there it
    // is only disabled.
    enable(IDC_QR_TITLE, docomo);
}

void CBarcodeQRpage::ChooseKind(int kind) {
    workData.dataKind = kind;
    ArrangeDataControls();
}

void CBarcodeQRpage::OnKindAddress() {
    ChooseKind(kQRAddress);
}

void CBarcodeQRpage::OnKindMail() {
    ChooseKind(kQRMail);
}

void CBarcodeQRpage::OnKindBookmark() {
    ChooseKind(kQRBookmark);
}

void CBarcodeQRpage::OnKindText() {
    ChooseKind(kQRText);
}

void CBarcodeQRpage::OnCarrierClicked() {
    UpdateData(TRUE);
    // The index of the radio button is stored as the carrier, so the order of the three buttons
    // must match the carrier constants.
    workData.carrier = carrier;
    ArrangeDataControls();
}

// Texts typed into the data edits survive the reload of the controls from the working copies.
void CBarcodeQRpage::OnSizeChanged() {
    // Taken before UpdateData overwrites the member. Choosing the same row again then changes
    // nothing.
    const int before = sizePresetIndex;
    UpdateData(TRUE);
    if (sizePresetIndex == before || sizePresetIndex < 0) {
        return;
    }
    StoreTexts();
    // The second row, for example, sets version 7, cell size 0.46 and level M; the reload below
    // turns that into version index 6 and the text "0.46".
    if (sizePresetIndex < kCustomPreset) {
        const SizePreset& preset = kQRSizePresets[sizePresetIndex];
        workSettings.version = preset.version;
        workSettings.cellSize = preset.cellSize;
        workSettings.ecLevel = preset.ecLevel;
    }
    workSettings.sizePreset = sizePresetIndex;
    LoadFromWorkingCopies();
    UpdateSizeLabel();
    ArrangeDataControls();
    UpdateData(FALSE);
}

void CBarcodeQRpage::OnVersionChanged() {
    UpdateData(TRUE);
    workSettings.version = versionIndex + 1;
    UpdateSizeLabel();
}

void CBarcodeQRpage::OnCellChanged() {
    // Text set while the page is still hidden, as when OnInitDialog fills the controls, is not an
    // edit to act on.
    if (!IsWindowVisible()) {
        return;
    }
    UpdateData(TRUE);
    const double value = std::atof(cellText.c_str());
    // Half-typed values such as "0." are passed over without a message; workSettings and the label
    // keep the last size in range. CheckFields refuses what is still wrong on leaving.
    if (!cellText.IsEmpty() && value >= kMinCell && value <= kMaxCell) {
        workSettings.cellSize = value;
        UpdateSizeLabel();
    }
}

void CBarcodeQRpage::OnCellSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    CString text;
    GetDlgItemText(IDC_QR_CELL, text);
    const double before = std::atof(text.c_str());
    // One step is 0.01, so "0.46" goes to 0.47. An empty edit counts as 0 and jumps to 0.35, and
    // at 1.00 a step up changes nothing. Setting the text raises EN_CHANGE, through which
    // OnCellChanged updates the size and label.
    const double after = std::clamp(before + 0.01 * step->iDelta, kMinCell, kMaxCell);
    if (after != before) {
        text.Format("%.2f", after);
        SetDlgItemText(IDC_QR_CELL, text);
    }
    // Back to the middle after each step, so that the up-down does not run into an end of its
    // range.
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_QR_CELL_SPIN))->SetPos(50);
}

void CBarcodeQRpage::OnReadControls() {
    UpdateData(TRUE);
}

// DoCoMo address data needs name, reading and first telephone number together; for other carriers
// one filled field of the seven is enough. A bookmark needs its URL with every carrier, and only
// the message differs.
BOOL CBarcodeQRpage::CheckRequired() {
    const bool docomo = workData.carrier == kQRDocomo;
    const char* message = "データを入力して下さい。";
    bool present = true;
    switch (workData.dataKind) {
    case kQRAddress:
        if (docomo) {
            present = !nameText.IsEmpty() && !readingText.IsEmpty() && !tel1Text.IsEmpty();
            message = "名前、フリガナ、TEL1は必ず入力して下さい。";
        } else {
            present =
                !(nameText + readingText + tel1Text + tel2Text + mail1Text + mail2Text + memoText)
                     .IsEmpty();
        }
        break;
    case kQRMail:
        present = !(mailAddressText + mailSubjectText + mailBodyText).IsEmpty();
        break;
    case kQRBookmark:
        present = !urlText.IsEmpty();
        if (docomo) {
            message = "URLは必ず入力して下さい。";
        }
        break;
    default:
        present = !plainText.IsEmpty();
        break;
    }
    if (!present) {
        AfxMessageBox(SJ(message));
    }
    return present;
}

BOOL CBarcodeQRpage::CheckFields() {
    struct Rule {
        bool broken;
        const char* message;
    };
    // The conditions are all evaluated when the list is built, so each must hold up on its own;
    // the list order merely decides which message appears.
    auto first = [](std::initializer_list<Rule> rules) {
        for (const Rule& r : rules) {
            if (r.broken) {
                AfxMessageBox(SJ(r.message));
                return false;
            }
        }
        return true;
    };
    // The trimmed copies serve the checks only; StoreTexts later takes the texts as typed.
    const CString tel1 = Trimmed(tel1Text);
    const CString tel2 = Trimmed(tel2Text);
    const CString name = Trimmed(nameText);
    const CString reading = Trimmed(readingText);
    const CString mail1 = Trimmed(mail1Text);
    const CString mail2 = Trimmed(mail2Text);
    const CString address = Trimmed(mailAddressText);
    const CString subject = Trimmed(mailSubjectText);
    const CString body = Trimmed(mailBodyText);
    const CString url = Trimmed(urlText);
    // True when the length is wrong. An empty number would count as too short, which is why the
    // rules test for empty first: "12" is refused, no number at all is accepted.
    auto phoneLength = [](const CString& t) { return t.GetLength() < 3 || t.GetLength() > 36; };
    bool passed = true;
    switch (workData.dataKind) {
    case kQRAddress:
        // Lengths are counted in bytes, so the limit of 24 for a name allows twelve double-byte
        // characters.
        passed = first({
            {!tel1.IsEmpty() && !IsPhoneText(tel1),
             "電話番号1に使用出来る文字は0～9と-*#()の記号のみです。"},
            {!tel1.IsEmpty() && phoneLength(tel1), "電話番号1は3桁～36桁で指定して下さい。"},
            {!tel2.IsEmpty() && !IsPhoneText(tel2),
             "電話番号2に使用出来る文字は0～9と-*#()の記号のみです。"},
            {!tel2.IsEmpty() && phoneLength(tel2), "電話番号2は3桁～36桁で指定して下さい。"},
            {name.GetLength() > 24, "名前の文字数が多すぎます。"},
            {reading.GetLength() > 24, "ふりがなの文字数が多すぎます。"},
            {HasDoubleByte(reading), "ふりがなには全角文字は使用できません。"},
            {!mail1.IsEmpty() && !IsMailText(mail1), "メールアドレス1に不正な文字があります。"},
            {mail1.GetLength() > 60, "メールアドレス１の文字数が多すぎます。"},
            {!mail2.IsEmpty() && !IsMailText(mail2), "メールアドレス２に不正な文字があります。"},
            {mail2.GetLength() > 60, "メールアドレス２の文字数が多すぎます。"},
        });
        break;
    case kQRMail:
        passed = first({
            {!address.IsEmpty() && !IsMailText(address), "メールアドレスに不正な文字があります。"},
            {address.GetLength() > 60, "メールアドレスの文字数が多すぎます。"},
            {subject.GetLength() > 100, "件名の文字数が多すぎます。"},
            {body.GetLength() > 10000, "本文が長すぎます。"},
        });
        break;
    case kQRBookmark:
        passed = first({{!AllPrintable(url), "URLに不正な文字があります。"}});
        break;
    default:
        break;
    }
    if (!passed) {
        return FALSE;
    }
    // Compared as whole hundredths with the rest cut off: "0.349" becomes 34 and is refused. An
    // empty or non-numeric text becomes 0 and is refused too.
    const int cell = static_cast<int>(std::atof(Trimmed(cellText).c_str()) * 100.0);
    if (cell < 35 || cell > 100) {
        CString text;
        text.Format("セルサイズは%.2fから%.2fの間で指定して下さい"_sj.c_str(), kMinCell, kMaxCell);
        AfxMessageBox(text);
        return FALSE;
    }
    return TRUE;
}

BOOL CBarcodeQRpage::OnKillActive() {
    // The checks stop at the first failure, so one message at most is shown, and returning FALSE
    // keeps the user on the page. They use the kind in workData, which the handlers have kept
    // current.
    if (!UpdateData(TRUE) || !CheckRequired() || !CheckFields()) {
        return FALSE;
    }
    workSettings.ecLevel = ecIndex;
    workSettings.version = versionIndex + 1;
    workSettings.sizePreset = sizePresetIndex;
    workSettings.cellSize = std::atof(cellText.c_str());
    workSettings.marginCells = marginIndex + 4;
    workSettings.autoFit = autoFit;
    workSettings.whiteBackground = whiteBackground;
    workData.carrier = carrier;
    StoreTexts();

    const CString text = BuildQRText(QRCodeSettings(workSettings), QRCodeData(workData));
    CClientDC dc(this);
    int result = RenderCheck(&dc, GetQRControl(), workSettings, kTestResolution, text);
    // Starting at version 6, this tries 7, 8 and so on until the symbol can be made or version 10
    // has failed. The part receives the raised version, while the list keeps the user's choice,
    // from which the next leaving starts again.
    while (autoFit && result != 0 && workSettings.version < kMaxPageVersion) {
        ++workSettings.version;
        result = RenderCheck(&dc, GetQRControl(), workSettings, kTestResolution, text);
    }
    // The text shown belongs to the last attempt, so after automatic fitting it is the error of
    // the highest version tried.
    if (result != 0) {
        CString message;
        message.Format("指定されたサイズに収まりません。\n%s"_sj.c_str(),
                       QRErrorText(result).c_str());
        AfxMessageBox(message);
        return FALSE;
    }
    if (partSettings != nullptr) {
        *partSettings = workSettings;
    }
    if (partData != nullptr) {
        *partData = workData;
    }
    return CPropertyPage::OnKillActive();
}
