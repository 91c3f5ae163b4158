#!/usr/bin/env bash
# Usage: install_test.sh BUILD_DIR VERSION EXPECTS
# EXPECTS is a comma-separated list of the optional parts the build has: record, icons.
set -uo pipefail

build_dir=$1
version=$2
expects=",$3,"
app_id=org.ombrelay.Ombrelay
icon_sizes=(16 32 64 128 256)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
skip() { echo "SKIP: $*"; }
expects() { [[ $expects == *",$1,"* ]]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

if ! DESTDIR=$root cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

# Value of KEY in the [Desktop Entry] group.
desktop_key() {
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$desktop" | sed -n "s/^$1=//p" | head -n 1
}

# Width and height from a PNG's IHDR chunk, which always comes first.
png_size() {
    local signature
    signature=$(od -An -t x1 -N 8 "$1" | tr -d ' \n')
    [[ $signature == 89504e470d0a1a0a ]] || return 1
    od -An -t u1 -j 16 -N 8 "$1" |
        awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

check_programs() {
    if [[ -x $root/usr/bin/ombrelay ]]; then pass "usr/bin/ombrelay"; else fail "usr/bin/ombrelay is missing"; fi
    if ! expects record; then
        skip "the build has no ombrelay-record target yet: its install and --version are not checked"
        return
    fi
    local record=$root/usr/bin/ombrelay-record output
    if [[ ! -x $record ]]; then
        fail "usr/bin/ombrelay-record is missing"
        return
    fi
    if ! output=$("$record" --version 2>&1); then
        fail "ombrelay-record --version exited with an error: $output"
    elif [[ $output != *"$version"* ]]; then
        fail "ombrelay-record --version does not name version $version: $output"
    else
        pass "ombrelay-record --version: $output"
    fi
}

check_launcher() {
    if [[ ! -f $desktop ]]; then
        fail "usr/share/applications/$app_id.desktop is missing"
        return
    fi
    local output
    if output=$(desktop-file-validate "$desktop" 2>&1); then
        pass "desktop-file-validate${output:+ ($output)}"
    else
        fail "desktop-file-validate: $output"
    fi
    [[ $(desktop_key Name) == Ombrelay ]] || fail "the launcher's Name is not Ombrelay"
    local exec
    exec=$(desktop_key Exec)
    exec=${exec%% *}
    if [[ -x $root/usr/bin/$exec ]]; then pass "Exec=$exec is installed"; else fail "Exec=$exec is not in usr/bin"; fi
    [[ $(desktop_key Icon) == "$app_id" ]] || fail "the launcher's Icon is not $app_id"
}

check_metainfo() {
    if [[ ! -f $metainfo ]]; then
        fail "usr/share/metainfo/$app_id.metainfo.xml is missing"
        return
    fi
    local output
    if output=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
        pass "appstreamcli validate --no-net: $(echo "$output" | tr '\n' ' ')"
    else
        fail "appstreamcli validate --no-net: $output"
    fi
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    local newest
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    if [[ $newest == "$version" ]]; then
        pass "the newest release in the metainfo is $version"
    else
        fail "the newest release in the metainfo is '$newest', the project is $version"
    fi
}

check_icons() {
    if ! expects icons; then
        skip "the build has no program icon yet: the icon theme entries are not checked"
        return
    fi
    local size file actual
    for size in "${icon_sizes[@]}"; do
        file=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        if [[ ! -f $file ]]; then
            fail "icon ${size}x${size} is missing"
        elif ! actual=$(png_size "$file"); then
            fail "icon ${size}x${size} is not a PNG"
        elif [[ $actual != "${size}x${size}" ]]; then
            fail "icon ${size}x${size} is $actual"
        else
            pass "icon ${size}x${size}"
        fi
    done
}

check_package() {
    if ! command -v dpkg-shlibdeps >/dev/null; then
        skip "dpkg-shlibdeps (Debian dpkg-dev) is not installed: the Debian package is not built"
        return
    fi
    if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        fail "cpack -G DEB"
        return
    fi
    if grep -q "Warning" "$work/cpack.log"; then
        cat "$work/cpack.log"
        fail "cpack warned"
    fi
    local deb depends
    deb=$(find "$work/package" -maxdepth 1 -name '*.deb' | head -n 1)
    if [[ -z $deb ]]; then
        fail "cpack made no .deb"
        return
    fi
    depends=$(dpkg-deb -f "$deb" Depends)
    if [[ $depends == *libqt6widgets6* && $depends == *libc6* ]]; then
        pass "Depends: $depends"
    else
        fail "Depends lacks the linked libraries: '$depends'"
    fi
    [[ $depends != *fonts-wine* ]] || fail "the package depends on fonts-wine"
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's Version is not $version"
    local contents
    contents=$(dpkg-deb -c "$deb")
    grep -q "\./usr/share/applications/$app_id.desktop$" <<<"$contents" ||
        fail "the package lacks the launcher"
}

check_programs
check_launcher
check_metainfo
check_icons
check_package

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
