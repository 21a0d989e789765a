// What is committed under assets/ is what the generators make today: a
// changed generator whose output was not regenerated shows up here.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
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
            // Compare pixels, not bytes: the PNG encoder may pack them differently.
            const QImage a(fresh.path() + "/" + rel), b(committed + "/" + rel);
            EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32),
                      b.convertToFormat(QImage::Format_ARGB32))
                << rel.toStdString() << " differs from the generator's picture";
        } else {
            EXPECT_EQ(Bytes(fresh.path() + "/" + rel), Bytes(committed + "/" + rel))
                << rel.toStdString() << " differs from the generator's output";
        }
    }
}

} // namespace
} // namespace kestrel::test
