// SPDX-License-Identifier: GPL-3.0-or-later
// kestrel_artgen: makes every picture, sound and the help file of the game.
//
//   kestrel_artgen --out <assets folder>   write pictures/, sounds/, help/
//   kestrel_artgen --sheet <file.png>      one contact sheet of all pictures
//   kestrel_artgen --previews <folder>     the windows mocked up, one file each
//
// Every picture is written twice: name.png for ordinary screens and
// name@2x.png, drawn at twice the density, for screens at 200 %. --sheet and
// --previews take "--scale 2" after their target to show the second set.
//
// The output depends on nothing but this program: no fonts, no clock, no
// random seed from outside, so every run writes the same files.

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/HelpText.h"
#include "tools/artgen/Preview.h"
#include "tools/artgen/SoundSynth.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace {

// The picture with a colour table instead of full colour, when it has no
// more than 256 colours: the same pixels in a smaller file.
std::optional<QImage> WithColourTable(const QImage& img) {
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, int> index;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (index.emplace(row[x], 0).second && index.size() > 256)
                return std::nullopt;
    }
    QList<QRgb> table;
    for (auto& [colour, n] : index) {
        n = int(table.size());
        table.push_back(colour);
    }
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = uchar(index[row[x]]);
    }
    return out;
}

bool WritePng(const QImage& picture, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A fixed 96 dots per inch in the file, whatever the machine's default,
    // and 192 for the pictures drawn at twice the density: either prints at
    // the same size. The pictures of twice the density are written with a
    // colour table where they have few enough colours.
    const int scale = std::max(1, int(std::lround(picture.devicePixelRatio())));
    QImage img = picture;
    if (scale > 1)
        if (std::optional<QImage> small = WithColourTable(picture))
            img = *small;
    img.setDotsPerMeterX(3780 * scale);
    img.setDotsPerMeterY(3780 * scale);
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

// The scales every picture is written at, with the ending of its file name.
struct Density {
    int scale;
    const char* suffix;
};
constexpr Density kDensities[] = {{1, ".png"}, {2, "@2x.png"}};

// The resource list that embeds every picture under ":/pictures/".
QByteArray ResourceList(const std::vector<artgen::PictureEntry>& pictures) {
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const artgen::PictureEntry& entry : pictures)
        for (const Density& d : kDensities)
            qrc += "  <file>" + entry.name.toUtf8() + d.suffix + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

bool WriteAssets(const QString& assets) {
    bool ok = true;
    const std::vector<artgen::PictureEntry> pictures = artgen::AllPictures();
    for (const artgen::PictureEntry& entry : pictures)
        for (const Density& d : kDensities)
            ok = WritePng(entry.make(d.scale), assets + "/pictures/" + entry.name + d.suffix) && ok;
    ok = WriteFile(assets + "/pictures/pictures.qrc", ResourceList(pictures)) && ok;
    for (const artgen::SoundEntry& sound : artgen::AllSounds())
        ok = WriteFile(assets + "/sounds/" + sound.file, artgen::ScrambledWave(sound.make())) && ok;
    ok = WriteFile(assets + "/help/Kestrel.hlp", artgen::HelpFile()) && ok;
    return ok;
}

int Usage() {
    std::fprintf(stderr, "usage: kestrel_artgen --out <assets folder>\n"
                         "       kestrel_artgen --sheet <file.png> [--scale 1|2]\n"
                         "       kestrel_artgen --previews <folder> [--scale 1|2]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing into images needs no window system: no display, no fonts.
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 5)
        return Usage();
    const QString target = QString::fromLocal8Bit(argv[2]);
    int scale = 1;
    if (argc == 5) {
        if (std::strcmp(argv[3], "--scale") != 0 || std::strcmp(argv[1], "--out") == 0)
            return Usage();
        scale = std::atoi(argv[4]);
        if (scale != 1 && scale != 2)
            return Usage();
    }
    if (std::strcmp(argv[1], "--sheet") == 0)
        return WritePng(artgen::ContactSheet(artgen::AllPictures(), scale), target) ? 0 : 1;
    if (std::strcmp(argv[1], "--previews") == 0) {
        bool ok = true;
        int n = 0;
        for (const QImage& img : artgen::WindowPreviews(scale))
            ok = WritePng(img, target + "/preview_" + QString::number(n++) +
                                   (scale == 2 ? "@2x.png" : ".png")) &&
                 ok;
        return ok ? 0 : 1;
    }
    if (std::strcmp(argv[1], "--out") == 0)
        return WriteAssets(target) ? 0 : 1;
    return Usage();
}
