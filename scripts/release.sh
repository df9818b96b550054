#!/usr/bin/env bash
# Builds the release files of the checked-out commit into dist/: the Windows zip
# (mirquet-VERSION-windows-x64.zip, cross-built with MinGW-w64) and the Debian package
# (mirquet_VERSION-1_amd64.deb, with Debian's hardening flags), and SHA256SUMS for both. The
# same commit gives the same bytes each time: every time stamp is the commit's
# (SOURCE_DATE_EPOCH), the programs hold no link time, the zip's entries are sorted, with fixed
# rights and no extra fields, and the package is put together by dpkg-deb from files of fixed
# times, owned by root. Each build starts from an empty folder. The GitHub workflow
# (.github/workflows/release.yml) runs this for a tag and attaches dist/ to the release.
set -euo pipefail
cd "$(dirname "$0")/.."

# The files are the commit's only when the tree holds nothing else.
if ! git diff --quiet HEAD -- || [ -n "$(git ls-files --others --exclude-standard)" ]; then
    echo "release.sh: the work tree holds changes that are not committed; commit them first." >&2
    exit 1
fi
./scripts/install-deps.sh g++-mingw-w64-x86-64-posix dpkg-dev file zip lintian
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
work=build-release
rm -rf "$work" dist
mkdir -p "$work" dist

# ccache, where it is installed, gives the bytes the compiler gives: a second run costs little.
launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Gives every file and folder under the folder the commit's time and plain rights.
normalise() {
    find "$1" -type d -exec chmod 0755 {} +
    find "$1" -type f -exec chmod go-w,u+w {} +
    find "$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
}

# The Windows zip: the programs and the texts installed into one folder, zipped in name order.
cmake -S . -B "$work/win" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DMIRQUET_TESTS=OFF -DMIRQUET_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$work/win" --parallel "$(nproc)" --target mirquet mirquet-cli
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/win/CMakeCache.txt")
name="mirquet-$version-windows-x64"
cmake --install "$work/win" --prefix "$work/zip/$name" --strip > /dev/null
normalise "$work/zip"
(cd "$work/zip" && find "$name" | sort | zip -q -X -D -9 "../$name.zip" -@)
cp "$work/$name.zip" dist/

# The Debian package: built by CPack, then put together again by dpkg-deb from its files with
# fixed times, as CPack gives its archives the time of the build.
package=$(./scripts/build-deb.sh "$work/deb" "${launcher[@]}")
mkdir "$work/deb-root"
dpkg-deb --raw-extract "$package" "$work/deb-root/mirquet"
normalise "$work/deb-root"
chmod 0644 "$work/deb-root/mirquet/DEBIAN/md5sums" "$work/deb-root/mirquet/DEBIAN/control"
dpkg-deb --root-owner-group -Zxz --build "$work/deb-root/mirquet" "dist/$(basename "$package")" \
    > /dev/null

# The package as released passes lintian as the one that test-package.sh tries does.
if lintian --fail-on none "dist/$(basename "$package")" | grep -E '^[EW]: '; then
    echo "release.sh: lintian finds errors or warnings in the released package" >&2
    exit 1
fi

(cd dist && sha256sum -- *.zip *.deb > SHA256SUMS && cat SHA256SUMS)
