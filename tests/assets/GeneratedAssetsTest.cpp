// SPDX-License-Identifier: GPL-3.0-or-later
// What is committed under assets/ is what the generators make today: a
// changed generator whose output was not regenerated shows up here.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace kestrel::test {
namespace {

std::set<QString> GeneratedFiles(const QString& root) {
    std::set<QString> out;
    for (const char* sub : {"pictures", "sounds", "help"}) {
        QDirIterator it(root + "/" + sub, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.insert(QDir(root).relativeFilePath(it.next()));
    }
    return out;
}

// The largest difference of one colour channel between two pictures of the
// same size; -1 when their sizes differ. Qt's raster engine blends
// antialiased edges through different vector code on different processors
// (AVX2, AVX-512), which can move an edge pixel by one level: a real change
// of a drawing moves far more.
int LargestChannelDifference(const QImage& made, const QImage& kept) {
    if (made.size() != kept.size())
        return -1;
    const QImage a = made.convertToFormat(QImage::Format_ARGB32);
    const QImage b = kept.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                largest = std::max(
                    largest, std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff)));
    }
    return largest;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(GeneratedAssets, CommittedFilesMatchAFreshRunOfTheGenerator) {
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    QProcess gen;
    gen.start(KESTREL_ARTGEN, {"--out", fresh.path()});
    ASSERT_TRUE(gen.waitForFinished(120000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();

    const QString committed = KESTREL_ASSETS_DIR;
    const std::set<QString> made = GeneratedFiles(fresh.path());
    const std::set<QString> kept = GeneratedFiles(committed);
    EXPECT_EQ(made, kept) << "files added or removed without regenerating";
    for (const QString& rel : made) {
        if (!kept.count(rel))
            continue;
        if (rel.endsWith(".png")) {
            // Compare pixels, not bytes: the PNG encoder may pack them
            // differently.
            const QImage a(fresh.path() + "/" + rel), b(committed + "/" + rel);
            const int difference = LargestChannelDifference(a, b);
            EXPECT_TRUE(difference >= 0 && difference <= 1)
                << rel.toStdString() << " differs from the generator's picture (by " << difference
                << " levels; -1: another size)";
        } else {
            EXPECT_EQ(Bytes(fresh.path() + "/" + rel), Bytes(committed + "/" + rel))
                << rel.toStdString() << " differs from the generator's output";
        }
    }
}

} // namespace
} // namespace kestrel::test
