// Bar pictures kept between runs: a picture drawn once is read back with the same pixels; a
// kept file that does not hold the picture (cut short, another size, other pixels, not one of
// ours) is ignored and the picture drawn again; drawings with letters, and runs without a
// folder, keep nothing.
#include "platform/ui/PictureCache.h"

#include "platform/gdi/CBitmap.h"
#include "platform/ui/ResourceTables.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

namespace {

constexpr const char* kShapes =
    "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='20'>"
    "<rect x='2' y='2' width='14' height='9' fill='#1F4E8C'/>"
    "<circle cx='16' cy='13' r='5' fill='#E8A040' stroke='#000000'/></svg>";
constexpr const char* kOtherShapes =
    "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='20'>"
    "<rect x='6' y='4' width='12' height='12' fill='#A0A0A0'/></svg>";
constexpr const char* kLetters = "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='20'>"
                                 "<text x='4' y='15' font-size='12' fill='#000000'>Ab</text></svg>";
const BitmapResource kShapesPicture{0, kShapes, 24, 20};
const BitmapResource kOtherShapesPicture{0, kOtherShapes, 24, 20};
const BitmapResource kLettersPicture{0, kLetters, 24, 20};

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetPictureCacheFolder(CString(folder.path().toUtf8().constData()));
    }
    void TearDown() override { SetPictureCacheFolder(CString()); }

    QStringList Kept() const { return QDir(folder.path()).entryList(QDir::Files); }
    // The one kept file's bytes, and the file rewritten with others.
    QByteArray KeptFile() const {
        QFile file(folder.path() + '/' + Kept().value(0));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void ReplaceKeptFile(const QByteArray& bytes) const {
        QFile file(folder.path() + '/' + Kept().value(0));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QImage Load(const BitmapResource& resource) {
        CBitmap bitmap;
        EXPECT_TRUE(AfxLoadBitmapResource(bitmap, &resource));
        return bitmap.Image() ? bitmap.Image()->copy() : QImage();
    }
    // The picture as drawn from its drawing, with no folder to read it from.
    static QImage Drawn(const BitmapResource& resource) {
        SetPictureCacheFolder(CString());
        const QImage image = Load(resource);
        return image;
    }

    QTemporaryDir folder;
};

TEST_F(PictureCacheTest, APictureDrawnOnceIsReadBackWithTheSamePixels) {
    const QImage first = Load(kShapesPicture);
    ASSERT_EQ(Kept().size(), 1);
    const QString shapesFile = Kept().front();
    EXPECT_EQ(Load(kShapesPicture), first);
    EXPECT_EQ(first, Drawn(kShapesPicture));

    // The kept file answers the next load: another picture's file in its place shows through.
    SetPictureCacheFolder(CString(folder.path().toUtf8().constData()));
    const QImage other = Load(kOtherShapesPicture);
    ASSERT_NE(other, first);
    ASSERT_EQ(Kept().size(), 2);
    const QString otherFile = Kept().front() == shapesFile ? Kept().back() : Kept().front();
    ASSERT_TRUE(QFile::remove(folder.path() + '/' + shapesFile));
    ASSERT_TRUE(QFile::copy(folder.path() + '/' + otherFile, folder.path() + '/' + shapesFile));
    EXPECT_EQ(Load(kShapesPicture), other);
}

TEST_F(PictureCacheTest, AFileThatDoesNotHoldThePictureIsDrawnAgain) {
    const QImage drawn = Load(kShapesPicture);
    ASSERT_EQ(Kept().size(), 1);
    const QByteArray held = KeptFile();
    QByteArray otherSize = held;
    otherSize[4] = 25; // width 25 with the pixels of 24
    QByteArray notOurs = held;
    notOurs[0] = 'X';
    QByteArray otherPixels = held;
    otherPixels[otherPixels.size() - 2] = static_cast<char>(~otherPixels[otherPixels.size() - 2]);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},           {"cut short", held.left(held.size() - 7)},
        {"a byte too long", held + 'x'},   {"another size in its header", otherSize},
        {"another kind of file", notOurs}, {"pixels that are not the ones kept", otherPixels},
    };
    for (const auto& c : cases) {
        ReplaceKeptFile(c.bytes);
        EXPECT_EQ(Load(kShapesPicture), drawn) << c.what;
    }
}

TEST_F(PictureCacheTest, DrawingsWithLettersAndRunsWithoutAFolderKeepNothing) {
    Load(kLettersPicture);
    EXPECT_TRUE(Kept().isEmpty());
    SetPictureCacheFolder(CString());
    Load(kShapesPicture);
    EXPECT_TRUE(Kept().isEmpty());
}

} // namespace
