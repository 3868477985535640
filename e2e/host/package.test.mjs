// The release files `make package` makes from the program under test, read back without installing
// anything: the Debian package's fields and files, and the portable bundle's archive.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { programPath, repositoryRoot } from "./program.mjs";
import { NAME, programVersion } from "./update-release.mjs";

const run = promisify(execFile);
const BIG_OUTPUT = { maxBuffer: 64 * 1024 * 1024, encoding: "buffer" };
const ICON_SIZES = [16, 32, 48, 128, 256, 512];

let output;
let files;
let version;

const text = async (command, args) => (await run(command, args, BIG_OUTPUT)).stdout.toString("utf8");
const fileInPackage = (member) =>
  run("sh", ["-c", 'dpkg-deb --fsys-tarfile "$1" | tar -xOf - "$2"', "sh", files.deb, member], BIG_OUTPUT).then((r) => r.stdout);

before(async () => {
  output = mkdtempSync(path.join(tmpdir(), "talvo-package-"));
  const [folder, archive, deb] = (await text(path.join(repositoryRoot, "scripts/package.sh"), [path.dirname(programPath), output]))
    .trim()
    .split("\n");
  files = { folder, archive, deb };
  version = await programVersion(programPath);
});

after(() => rmSync(output, { recursive: true, force: true }));

test("every release file carries the program's version and architecture in its name", async () => {
  const debArch = (await text("dpkg", ["--print-architecture"])).trim();
  const machine = (await text("uname", ["-m"])).trim();
  assert.equal(path.basename(files.deb), `${NAME}_${version}_${debArch}.deb`);
  assert.equal(path.basename(files.archive), `${NAME}-${version}-linux-${machine}.tar.gz`);
  assert.equal(await programVersion(path.join(files.folder, NAME)), version);
});

test("the package declares its version and the Debian packages of the libraries it links, and has no maintainer scripts", async () => {
  const info = await text("dpkg-deb", ["-I", files.deb]);
  const field = (name) => info.match(new RegExp(`^ ${name}: (.*)$`, "m"))?.[1];
  assert.equal(field("Package"), NAME);
  assert.equal(field("Version"), version);
  const depends = field("Depends").split(/,\s*/).map((dependency) => dependency.split(/[\s(]/)[0]);
  for (const library of ["libc6", "libgtk-3-0", "libwebkit2gtk-4.1-0", "libcurl4", "libsodium23", "libsecret-1-0"]) {
    assert.ok(depends.includes(library), `Depends names ${library}: ${field("Depends")}`);
  }
  // Removing the package must never reach into the users' data folders: it runs no scripts at all.
  assert.doesNotMatch(info, /\b(preinst|postinst|prerm|postrm)\b/);
});

test("the package installs the program, its desktop entry, icons at every size and the licence texts under /usr", async () => {
  const members = (await text("dpkg-deb", ["-c", files.deb]))
    .split("\n")
    .filter(Boolean)
    .map((line) => line.split(/\s+/).slice(5).join(" "));
  const expected = [
    `./usr/bin/${NAME}`,
    `./usr/share/applications/${NAME}.desktop`,
    `./usr/share/icons/hicolor/scalable/apps/${NAME}.svg`,
    ...ICON_SIZES.map((size) => `./usr/share/icons/hicolor/${size}x${size}/apps/${NAME}.png`),
    `./usr/share/doc/${NAME}/copyright`,
    `./usr/share/doc/${NAME}/third-party-licences.txt.gz`,
  ];
  for (const member of expected) assert.ok(members.includes(member), `${member} is in the package`);
  assert.deepEqual(members.filter((member) => !member.startsWith("./usr/") && member !== "./"), []);
  assert.ok(!members.some((member) => member.endsWith("mimeinfo.cache")), "the system's desktop database is not shipped");

  for (const size of ICON_SIZES) {
    const png = await fileInPackage(`./usr/share/icons/hicolor/${size}x${size}/apps/${NAME}.png`);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], `the ${size} px icon's size`);
  }
  const licences = (await run("sh", ["-c", 'dpkg-deb --fsys-tarfile "$1" | tar -xOf - "$2" | gzip -dc', "sh", files.deb, `./usr/share/doc/${NAME}/third-party-licences.txt.gz`], BIG_OUTPUT)).stdout.toString();
  assert.match(licences, /^react@\S+ \(MIT\)$/m);
});

test("the desktop entry starts the installed program for talvo: links and names the themed icon", async () => {
  const entry = (await fileInPackage(`./usr/share/applications/${NAME}.desktop`)).toString("utf8").split("\n");
  assert.equal(entry[0], "[Desktop Entry]");
  for (const line of ["Type=Application", `Exec="/usr/bin/${NAME}" %u`, `Icon=${NAME}`, "Name=Talvo Games & Clubs"]) {
    assert.ok(entry.includes(line), `${line} in ${entry.join(" | ")}`);
  }
  const mimeTypes = entry.find((line) => line.startsWith("MimeType="))?.slice("MimeType=".length).split(";");
  assert.ok(mimeTypes?.includes("x-scheme-handler/talvo"));
});

test("the portable archive holds the bundle folder the updater replaces, with the licence texts", async () => {
  const members = (await text("tar", ["-tzf", files.archive])).split("\n").filter(Boolean);
  for (const member of [`${NAME}/${NAME}`, `${NAME}/.talvo-bundle`, `${NAME}/licences/copyright`, `${NAME}/licences/third-party-licences.txt`]) {
    assert.ok(members.includes(member), `${member} is in the archive`);
  }
  assert.ok(members.every((member) => member.startsWith(`${NAME}/`)), "everything is inside the one folder");
});
