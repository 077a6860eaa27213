// What the Windows build puts into pomrick.exe, read back with Windows' own
// functions, as Explorer and the task bar read it: the icon at 16, 32 and
// 48 pixels, drawn from the icon's grids (16 and 48 from the face, the
// latter three times blown up, 32 from the picture), and the version
// resource of version 1.2.1.

#include "core/grid_image.h"
#include "core/icon_art.h"
#include "../image_checks.h"

#include <QImage>
#include <QTest>

#include <windows.h>

using namespace pomrick;

namespace {

#pragma pack(push, 2)
// The packing of 2 matters for the walk through the entries: the fields take 14 bytes, and so must
// the struct. With default alignment it would be padded to 16, and every entry after the first
// would be read from the wrong place.
struct GroupIconEntry { // GRPICONDIRENTRY
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
// The header takes 6 bytes and the entries follow at once, the second at 6 + 14 = 20. The array is
// declared with one element but stands for `count` of them in the resource.
struct GroupIcon { // GRPICONDIR
    WORD reserved, type, count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

const wchar_t *program() { return reinterpret_cast<const wchar_t *>(QStringLiteral(POMRICK_EXE).utf16()); }

// The value of one named string in the version resource, or "(none)" when the lookup fails, so
// that a missing entry shows up as a plain mismatch in QCOMPARE. The block in the path must be the
// one the resource declares, or no name is found.
QString version_string(const QByteArray &info, const char *name)
{
    void *value = nullptr;
    UINT length = 0;
    const QString path = QStringLiteral("\\StringFileInfo\\041104B0\\") + QLatin1String(name);
    if (!VerQueryValueW(info.constData(), reinterpret_cast<const wchar_t *>(path.utf16()), &value, &length))
        return QStringLiteral("(none)");
    // `value` points into `info`, so the text is copied out here; `length` counts characters, not
    // bytes.
    return QString::fromWCharArray(static_cast<const wchar_t *>(value)).left(int(length));
}

} // namespace

class TestWindowsResources : public QObject {
    Q_OBJECT

private slots:
    void icon_holds_the_three_sizes_drawn_from_the_grids()
    {
        // Mapped as data, so none of the program's code runs; the handle serves for looking up
        // resources.
        const HMODULE module = LoadLibraryExW(program(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY2(module != nullptr, POMRICK_EXE);
        const HRSRC group_resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
        QVERIFY(group_resource != nullptr);
        const auto *group = static_cast<const GroupIcon *>(LockResource(LoadResource(module, group_resource)));
        QVERIFY(group != nullptr);
        QCOMPARE(group->type, WORD(1));
        // With exactly three entries and each of the three sizes found below, there is no room for
        // another size or a duplicate.
        QCOMPARE(group->count, WORD(3));

        const PixelGrid face = parse_pixel_rows(art::program_icon_16);
        const PixelGrid picture = parse_pixel_rows(art::program_icon_32);
        const struct {
            int side;
            QImage expected;
        } sizes[] = {{16, image_from_grid(face)}, {32, image_from_grid(picture)}, {48, image_from_grid(face, 3)}};
        for (const auto &size : sizes) {
            const GroupIconEntry *entry = nullptr;
            for (WORD i = 0; i < group->count; ++i)
                if (group->entries[i].width == size.side && group->entries[i].height == size.side)
                    entry = &group->entries[i];
            QVERIFY2(entry != nullptr, qPrintable(QStringLiteral("no %1 px icon").arg(size.side)));
            QCOMPARE(entry->bits, WORD(32));
            // The group holds only the directory; the picture itself is a resource of its own,
            // named by the entry's id.
            const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(entry->id), MAKEINTRESOURCEW(3)); // RT_ICON
            QVERIFY(resource != nullptr);
            auto *bits = static_cast<BYTE *>(LockResource(LoadResource(module, resource)));
            // Asking for the entry's own size keeps Windows from scaling the icon, which would
            // spoil the comparison pixel by pixel.
            const HICON icon = CreateIconFromResourceEx(bits, SizeofResource(module, resource), TRUE, 0x00030000,
                                                        size.side, size.side, LR_DEFAULTCOLOR);
            QVERIFY(icon != nullptr);
            const QImage shown = QImage::fromHICON(icon);
            DestroyIcon(icon);
            // Fully transparent pixels are alike whatever their colour.
            const QString difference =
                testing::first_difference(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                          size.expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 px: %2").arg(size.side).arg(difference)));
        }
        // Last, because `group` and the icon bits point into the mapped module.
        FreeLibrary(module);
    }

    void version_resource_says_1_2_1()
    {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(program(), &ignored);
        QVERIFY(size > 0);
        QByteArray info(int(size), '\0');
        QVERIFY(GetFileVersionInfoW(program(), 0, size, info.data()));

        // Set to a place inside `info`, not to a copy, so `info` must outlive it.
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        QVERIFY(VerQueryValueW(info.constData(), L"\\", reinterpret_cast<void **>(&fixed), &length));
        QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
        // Each DWORD packs two parts of the version, the higher in the upper 16 bits: 1.2 here is
        // 0x00010002, and 1.0 below is 0x00010000, together 1.2.1.0.
        QCOMPARE(fixed->dwFileVersionMS, DWORD(1u << 16 | 2u));
        QCOMPARE(fixed->dwFileVersionLS, DWORD(1u << 16 | 0u));
        QCOMPARE(fixed->dwProductVersionMS, DWORD(1u << 16 | 2u));
        QCOMPARE(fixed->dwProductVersionLS, DWORD(1u << 16 | 0u));
        QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));

        // The strings are stored apart from the numbers above and could disagree with them, so
        // both are checked; here the version has three parts, not four.
        QCOMPARE(version_string(info, "FileVersion"), QStringLiteral("1.2.1"));
        QCOMPARE(version_string(info, "ProductVersion"), QStringLiteral("1.2.1"));
        QCOMPARE(version_string(info, "ProductName"), QStringLiteral("ポムリック"));
        QCOMPARE(version_string(info, "OriginalFilename"), QStringLiteral("pomrick.exe"));
    }
};

QTEST_MAIN(TestWindowsResources)
#include "test_windows_resources.moc"
