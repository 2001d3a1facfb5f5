#!/usr/bin/env python3
"""Writes the paper-form files and the media definitions shipped in data/.

The catalogue below is the readable source; run this script after changing it:
    python3 tools/paperforms/make_forms.py
The files are code page 932 text with CR LF line ends, in the form the program writes itself.
Lengths are millimetres; label grids are centred on the sheet unless margins are given.
"""
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

BANNER = [
    ";=============================================;",
    "; ゼルナー                                    ;",
    ";                  用紙定義ファイル           ;",
    ";                  HALVEK Inc.                ;",
    ";=============================================;",
]

# Paper size classes of the forms.
A3, A4, A5, B4, B5, POSTCARD, REPLY_POSTCARD, LETTER, FREE = 1, 2, 3, 4, 5, 6, 7, 9, 0
PAPER = {A4: (210, 297)}

# Shapes of labels and decorations.
RECT, ELLIPSE, ROUNDED = 0, 1, 7

# Media keys; they match data/MEDIADATA.DAI.
PLAIN, MATTE, GLOSSY, POSTCARD_MEDIA, INKJET_POSTCARD, LABEL, CARD = (
    "001", "002", "003", "004", "005", "006", "007")

STANDARD = "(定形)"
MAKERS = ["エレコム", "エーワン", "コクヨ", "サンワサプライ", "ナナクリエイト", "ニチバン", "ヒサゴ", "プラス"]


def f3(v):
    return "%.3f" % (v + 0.0)


def plain(product, use, size, paper_class, media, group="定型"):
    return dict(group=group, company=STANDARD, product=product, use=use, surfaces="1面",
                kind=0, paper_class=paper_class, size=size, media=media, items=[])


def grid(company, product, use, columns, rows, label, shape=RECT, gap=(0.0, 0.0),
         margins=None, hole=0.0, group="ラベル", media=LABEL, size=(210, 297)):
    """A fixed grid of columns x rows labels; margins (left, top) or centred on the sheet."""
    w, h = label
    if margins is None:
        left = (size[0] - (columns * w + (columns - 1) * gap[0])) / 2
        top = (size[1] - (rows * h + (rows - 1) * gap[1])) / 2
    else:
        left, top = margins
    xs = [round(left + c * (w + gap[0]), 3) for c in range(columns)]
    ys = [round(top + r * (h + gap[1]), 3) for r in range(rows)]
    return dict(group=group, company=company, product=product, use=use,
                surfaces="%d面" % (columns * rows), kind=1, paper_class=A4, size=size,
                media=media, items=[("Fixed", shape, w, h, hole, xs, ys)])


def free(company, product, use, labels, group="ラベル", media=LABEL, size=(210, 297)):
    """Single labels given as (shape, width, height, x, y, hole)."""
    return dict(group=group, company=company, product=product, use=use,
                surfaces="%d面" % len(labels), kind=2, paper_class=A4, size=size,
                media=media, items=[("Free",) + tuple(lab) for lab in labels])


CATALOGUE = [
    # Plain paper and cards.
    plain("A4", "普通紙", (210, 297), A4, PLAIN),
    plain("B5", "普通紙", (182, 257), B5, PLAIN),
    plain("A5", "普通紙", (148, 210), A5, PLAIN),
    plain("A3", "普通紙", (297, 420), A3, PLAIN),
    plain("B4", "普通紙", (257, 364), B4, PLAIN),
    plain("レター", "普通紙", (215.9, 279.4), LETTER, PLAIN),
    plain("ハガキ", "ハガキ", (100, 148), POSTCARD, POSTCARD_MEDIA),
    plain("インクジェットハガキ", "ハガキ", (100, 148), POSTCARD, INKJET_POSTCARD),
    plain("往復ハガキ", "往復ハガキ", (200, 148), REPLY_POSTCARD, POSTCARD_MEDIA),
    plain("L判 写真用紙 光沢", "写真", (89, 127), FREE, GLOSSY, group="写真"),
    plain("L判 写真用紙 マット", "写真", (89, 127), FREE, MATTE, group="写真"),
    plain("A4 写真用紙 光沢", "写真", (210, 297), A4, GLOSSY, group="写真"),

    # Business cards: 10 up, 91 x 55, 14 mm left and right, 11 mm top and bottom.
    grid("エーワン", "名刺10面 白無地", "名刺", 2, 5, (91, 55), margins=(14, 11),
         group="名刺", media=CARD),
    grid("コクヨ", "名刺10面 厚口", "名刺", 2, 5, (91, 55), margins=(14, 11),
         group="名刺", media=CARD),
    grid("エレコム", "名刺10面 光沢", "名刺", 2, 5, (91, 55), margins=(14, 11),
         group="名刺", media=CARD),
    grid("プラス", "名刺10面 マット", "名刺", 2, 5, (91, 55), margins=(14, 11),
         group="名刺", media=CARD),
    grid("ヒサゴ", "名刺10面 再生紙", "名刺", 2, 5, (91, 55), margins=(14, 11),
         group="名刺", media=CARD),

    # Address and general labels on A4.
    grid("エーワン", "宛名ラベル12面", "宛名", 2, 6, (86.4, 42.3), gap=(2.5, 0)),
    grid("エーワン", "宛名ラベル10面", "宛名", 2, 5, (86.4, 50.8), gap=(2.5, 0)),
    grid("エーワン", "宛名ラベル21面", "宛名", 3, 7, (63.5, 38.1), gap=(2.5, 0)),
    grid("エーワン", "宛名ラベル24面", "宛名", 3, 8, (66.0, 33.9), gap=(2.0, 0)),
    grid("エーワン", "ラベル44面", "汎用", 4, 11, (48.3, 25.4)),
    grid("エーワン", "ラベル8面", "汎用", 2, 4, (99.1, 67.7), gap=(2.5, 0)),
    grid("エーワン", "ラベル2面", "汎用", 1, 2, (210, 148.5)),
    grid("エーワン", "ラベル1面", "汎用", 1, 1, (210, 297)),
    grid("コクヨ", "タックラベル12面", "宛名", 2, 6, (83.8, 42.3), gap=(2.0, 0)),
    grid("コクヨ", "タックラベル21面", "宛名", 3, 7, (70, 42.3)),
    grid("コクヨ", "タックラベル24面", "宛名", 3, 8, (70, 33.9)),
    grid("コクヨ", "タックラベル18面", "汎用", 3, 6, (70, 42.3)),
    grid("エレコム", "宛名シール12面", "宛名", 2, 6, (86.4, 42.3), gap=(2.5, 0)),
    grid("エレコム", "宛名シール24面", "宛名", 3, 8, (64.0, 33.9), gap=(2.5, 0)),
    grid("エレコム", "整理ラベル44面", "汎用", 4, 11, (48.3, 25.4)),
    grid("エレコム", "整理ラベル65面", "汎用", 5, 13, (38.1, 21.2), gap=(2.5, 0)),
    grid("サンワサプライ", "マルチラベル10面", "汎用", 2, 5, (86.4, 50.8), gap=(2.5, 0)),
    grid("サンワサプライ", "マルチラベル21面", "汎用", 3, 7, (63.5, 38.1), gap=(2.5, 0)),
    grid("サンワサプライ", "マルチラベル8面", "汎用", 2, 4, (99.1, 67.7), gap=(2.5, 0)),
    grid("ナナクリエイト", "ラベルシール12面", "宛名", 2, 6, (86.4, 42.3), gap=(2.5, 0)),
    grid("ナナクリエイト", "ラベルシール24面", "宛名", 3, 8, (66.0, 33.9), gap=(2.0, 0)),
    grid("ナナクリエイト", "ラベルシール2面", "汎用", 1, 2, (210, 148.5)),
    grid("ニチバン", "はがせるラベル12面", "汎用", 2, 6, (86.4, 42.3), gap=(2.5, 0)),
    grid("ニチバン", "はがせるラベル44面", "汎用", 4, 11, (48.3, 25.4)),
    grid("ヒサゴ", "宛名タック21面", "宛名", 3, 7, (70, 42.3)),
    grid("ヒサゴ", "宛名タック10面", "宛名", 2, 5, (86.4, 50.8), gap=(2.5, 0)),
    grid("プラス", "ワイドラベル4面", "汎用", 1, 4, (190, 67.7)),
    grid("プラス", "ラベルシール18面", "汎用", 3, 6, (63.5, 46.6), gap=(2.5, 0)),

    # Round and rounded labels.
    grid("エーワン", "丸型ラベル24面", "汎用", 4, 6, (40, 40), shape=ELLIPSE, gap=(8, 5)),
    grid("エレコム", "丸型シール12面", "汎用", 3, 4, (60, 60), shape=ELLIPSE, gap=(5, 5)),
    grid("コクヨ", "角丸ラベル12面", "汎用", 2, 6, (86.4, 42.3), shape=ROUNDED, gap=(5, 3)),
    grid("サンワサプライ", "角丸ラベル24面", "汎用", 3, 8, (62, 31), shape=ROUNDED,
         gap=(4, 3)),
    grid("ニチバン", "だ円ラベル10面", "汎用", 2, 5, (80, 50), shape=ELLIPSE, gap=(10, 5)),

    # CD and DVD labels: 117 mm discs with a 41 mm or 22 mm centre hole, two on A4.
    grid("エーワン", "CD/DVDラベル 内径41", "CD/DVD", 1, 2, (117, 117), shape=ELLIPSE,
         gap=(0, 21), hole=41, group="CD/DVD"),
    grid("エレコム", "CD/DVDラベル 内径22", "CD/DVD", 1, 2, (117, 117), shape=ELLIPSE,
         gap=(0, 21), hole=22, group="CD/DVD"),
    grid("サンワサプライ", "CD/DVDラベル 光沢", "CD/DVD", 1, 2, (117, 117),
         shape=ELLIPSE, gap=(0, 21), hole=41, group="CD/DVD", media=GLOSSY),
    free("プラス", "CDケースラベル", "CD/DVD",
         [(RECT, 121, 121, 44.5, 20, 0), (RECT, 151, 118, 29.5, 159, 0)], group="CD/DVD"),
]

# The user's sheets as first shipped: read when the user has none of their own.
USER_SHEET = "ﾕｰｻﾞｰｼｰﾄ"
DEFAULTS = [
    dict(grid(USER_SHEET, "ユーザー名刺10面", "名刺", 2, 5, (91, 55), margins=(14, 11),
              group=USER_SHEET, media=CARD), media=None),
]

MEDIA_SOURCE = """\
;=============================================;
;             Media情報定義ファイル           ;
;              VESKA SYSTEMS Inc.             ;
;=============================================;
;
; key name = printer media numbers, tried in order
ID = 1.0

001 普通紙 = 0, 1
002 写真用紙マット = 2, 5, 0
003 写真用紙光沢 = 3, 4, 0
004 ハガキ = 6, 0
005 インクジェットハガキ = 7, 6, 0
006 ラベル = 8, 1
007 名刺カード = 9, 2, 0
END
"""


def record_lines(form):
    unit = 0
    lines = [
        "GroupName = " + form["group"],
        "CompanyName = " + form["company"],
        "ProductName = " + form["product"],
        "SheetUse = " + form["use"],
        "SheetSurfaces = " + form["surfaces"],
        "SheetType = %d,%d,%d,0" % (unit, form["kind"], form["paper_class"]),
        "SheetSize = %s,%s" % (f3(form["size"][0]), f3(form["size"][1])),
        "PrintOffset = 0.000,0.000",
        "Banner = 0",
    ]
    if form.get("media"):
        lines.append("MediaTypeE = " + form["media"])
        lines.append("MediaTypeC = " + form["media"])
    for item in form["items"]:
        if item[0] == "Fixed":
            _, shape, w, h, hole, xs, ys = item
            lines.append("Fixed = %d,%s,%s,0.000,{%s}" % (shape, f3(w), f3(h), f3(hole)))
            lines.append("FixedHorzPos = " + ", ".join(f3(x) for x in xs))
            lines.append("FixedVertPos = " + ", ".join(f3(y) for y in ys))
        else:
            _, shape, w, h, x, y, hole = item
            lines.append("Free = %d,%s,%s,0.000,{%s}" % (shape, f3(w), f3(h), f3(hole)))
            lines.append("FreePos = %s,%s" % (f3(x), f3(y)))
    return lines


def check(form):
    width, height = form["size"]
    for item in form["items"]:
        if item[0] == "Fixed":
            _, _, w, h, _, xs, ys = item
            boxes = [(x, y, w, h) for x in xs for y in ys]
        else:
            _, _, w, h, x, y, _ = item
            boxes = [(x, y, w, h)]
        for x, y, w, h in boxes:
            assert x >= -1e-9 and y >= -1e-9, form["product"]
            assert x + w <= width + 1e-9 and y + h <= height + 1e-9, form["product"]


def write_text(name, lines):
    with open(os.path.join(DATA, name), "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp932"))


def form_file(forms):
    lines = BANNER + ["ID = 1.0", ""]
    for form in forms:
        check(form)
        lines += record_lines(form) + [""]
    return lines + ["END"]


def main():
    products = [form["product"] for form in CATALOGUE + DEFAULTS]
    assert len(products) == len(set(products)), "product names must be unique"
    write_text("Zelnar5V.SFT", form_file(CATALOGUE))
    write_text("WEB.SFT", form_file([]))
    write_text("DEFAULT.SFT", form_file(DEFAULTS))
    write_text("USER.SFT", form_file([]))
    write_text("MEDIADATA.DAI", MEDIA_SOURCE.splitlines())


if __name__ == "__main__":
    main()
