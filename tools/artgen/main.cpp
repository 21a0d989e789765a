// kestrel_artgen: makes every picture, sound and the help file of the game.
//
//   kestrel_artgen --out <assets folder>   write pictures/, sounds/, help/
//   kestrel_artgen --sheet <file.png>      one contact sheet of all pictures
//   kestrel_artgen --previews <folder>     the windows mocked up, one file each
//
// The output depends on nothing but this program: no fonts, no clock, no
// random seed from outside, so every run writes the same files.

#include "Catalogue.h"
#include "ContactSheet.h"
#include "HelpText.h"
#include "Preview.h"
#include "SoundSynth.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdio>
#include <cstring>

namespace {

bool WritePng(const QImage& picture, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A fixed 96 dots per inch in the file, whatever the machine's default.
    QImage img = picture;
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QImageWriter w(path, "png");
    w.setQuality(0); // the smallest file; PNG is lossless whatever the setting
    if (!w.write(img)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(w.errorString()));
        return false;
    }
    return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The resource list that embeds every picture under ":/pictures/".
QByteArray ResourceList(const std::vector<artgen::PictureEntry>& pictures) {
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const artgen::PictureEntry& entry : pictures)
        qrc += "  <file>" + entry.name.toUtf8() + ".png</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

bool WriteAssets(const QString& assets) {
    bool ok = true;
    const std::vector<artgen::PictureEntry> pictures = artgen::AllPictures();
    for (const artgen::PictureEntry& entry : pictures)
        ok = WritePng(entry.make(), assets + "/pictures/" + entry.name + ".png") && ok;
    ok = WriteFile(assets + "/pictures/pictures.qrc", ResourceList(pictures)) && ok;
    for (const artgen::SoundEntry& sound : artgen::AllSounds())
        ok = WriteFile(assets + "/sounds/" + sound.file, artgen::ScrambledWave(sound.make())) && ok;
    ok = WriteFile(assets + "/help/Kestrel.hlp", artgen::HelpFile()) && ok;
    return ok;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: kestrel_artgen --out <assets folder> | --sheet <file.png> | --previews <folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing into images needs no window system: no display, no fonts.
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return Usage();
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "--sheet") == 0)
        return WritePng(artgen::ContactSheet(artgen::AllPictures()), target) ? 0 : 1;
    if (std::strcmp(argv[1], "--previews") == 0) {
        bool ok = true;
        int n = 0;
        for (const QImage& img : artgen::WindowPreviews())
            ok = WritePng(img, target + "/preview_" + QString::number(n++) + ".png") && ok;
        return ok ? 0 : 1;
    }
    if (std::strcmp(argv[1], "--out") == 0)
        return WriteAssets(target) ? 0 : 1;
    return Usage();
}
