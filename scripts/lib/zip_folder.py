"""Zips a folder as one folder of the given name, the same bytes for the same files:
    python3 zip_folder.py ZIP TOP FOLDER EPOCH
Every entry under TOP/, in the order of their paths' bytes, each dated EPOCH (seconds since 1970, UTC),
folders 0755 and files 0644 for Unix unzippers, with no owner or other extra fields; files deflated.
Used by scripts/package-web."""
import os
import stat
import sys
import time
import zipfile


def entry(name, epoch, mode):
    # A zip's dates are local times of no zone, from 1980 on: the UTC time is written as it is.
    info = zipfile.ZipInfo(name, date_time=time.gmtime(max(epoch, 315532800))[:6])
    info.create_system = 3  # Unix, so that unzip applies the mode bits below
    info.external_attr = mode << 16
    if stat.S_ISDIR(mode):
        info.external_attr |= 0x10  # the folder bit of MS-DOS, for Windows' unzipper
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main(zip_path, top, folder, epoch):
    paths = []
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            paths.append(os.path.relpath(os.path.join(parent, name), folder))
    paths.sort(key=lambda p: p.encode())
    written = zip_path + ".part"
    with zipfile.ZipFile(written, "w") as archive:
        archive.writestr(entry(top + "/", epoch, stat.S_IFDIR | 0o755), b"")
        for path in paths:
            full = os.path.join(folder, path)
            name = top + "/" + path.replace(os.sep, "/")
            if os.path.isdir(full):
                archive.writestr(entry(name + "/", epoch, stat.S_IFDIR | 0o755), b"")
            else:
                with open(full, "rb") as f:
                    archive.writestr(entry(name, epoch, stat.S_IFREG | 0o644), f.read(), compresslevel=9)
    os.replace(written, zip_path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]))
