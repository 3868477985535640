import { describe, expect, it } from "vitest";
import { launchCandidates } from "./launchCandidates";
import { installSizeOf, readZipDirectory, type ZipEntry } from "./zipDirectory";

interface FixtureEntry {
  name: string;
  size: number;
  /** Stores the size in a ZIP64 extra field, with 0xFFFFFFFF in the entry. */
  zip64Size?: boolean;
}

/** An archive of `body` filler bytes, then a central directory of the entries and its end records. */
function zipFile(entries: FixtureEntry[], { body = 100, zip64 = false } = {}): Blob {
  const encoder = new TextEncoder();
  const records = entries.map(({ name, size, zip64Size }) => {
    const nameBytes = encoder.encode(name);
    const extra = zip64Size ? 12 : 0;
    const record = new DataView(new ArrayBuffer(46 + nameBytes.length + extra));
    record.setUint32(0, 0x02014b50, true);
    record.setUint32(24, zip64Size ? 0xffffffff : size, true);
    record.setUint16(28, nameBytes.length, true);
    record.setUint16(30, extra, true);
    new Uint8Array(record.buffer).set(nameBytes, 46);
    if (zip64Size) {
      record.setUint16(46 + nameBytes.length, 1, true);
      record.setUint16(48 + nameBytes.length, 8, true);
      record.setBigUint64(50 + nameBytes.length, BigInt(size), true);
    }
    return new Uint8Array(record.buffer);
  });
  const directorySize = records.reduce((sum, record) => sum + record.length, 0);
  const parts: BlobPart[] = [new Uint8Array(body), ...records];
  if (zip64) {
    const record = new DataView(new ArrayBuffer(56));
    record.setUint32(0, 0x06064b50, true);
    record.setBigUint64(40, BigInt(directorySize), true);
    record.setBigUint64(48, BigInt(body), true);
    const locator = new DataView(new ArrayBuffer(20));
    locator.setUint32(0, 0x07064b50, true);
    locator.setBigUint64(8, BigInt(body + directorySize), true);
    parts.push(new Uint8Array(record.buffer), new Uint8Array(locator.buffer));
  }
  const end = new DataView(new ArrayBuffer(22 + 5));
  end.setUint32(0, 0x06054b50, true);
  end.setUint32(12, zip64 ? 0xffffffff : directorySize, true);
  end.setUint32(16, zip64 ? 0xffffffff : body, true);
  end.setUint16(20, 5, true);
  parts.push(new Uint8Array(end.buffer));
  return new Blob(parts);
}

const windowsGame: FixtureEntry[] = [
  { name: "setup.exe", size: 10 },
  { name: "Game\\", size: 0 },
  { name: "Game\\Game.exe", size: 300 },
  { name: "Game\\data.pak", size: 5000 },
];

describe("readZipDirectory", () => {
  it("lists names with forward slashes, directories at size 0, and the install size", async () => {
    const entries = await readZipDirectory(zipFile(windowsGame));
    expect(entries).toEqual<ZipEntry[]>([
      { name: "setup.exe", size: 10, isDirectory: false },
      { name: "Game/", size: 0, isDirectory: true },
      { name: "Game/Game.exe", size: 300, isDirectory: false },
      { name: "Game/data.pak", size: 5000, isDirectory: false },
    ]);
    expect(installSizeOf(entries!)).toBe(5310);
  });

  it("follows the ZIP64 records and entry sizes", async () => {
    const big = 6 * 1024 ** 3;
    const entries = await readZipDirectory(zipFile([{ name: "huge.pak", size: big, zip64Size: true }], { zip64: true }));
    expect(entries).toEqual([{ name: "huge.pak", size: big, isDirectory: false }]);
  });

  it.each([
    ["no end record", new Blob([new Uint8Array(4000)])],
    ["an empty file", new Blob([])],
    ["an empty directory", zipFile([])],
    [
      "a directory past the end",
      (() => {
        const bytes = new Uint8Array(64);
        const view = new DataView(bytes.buffer);
        view.setUint32(40, 0x06054b50, true);
        view.setUint32(52, 500, true);
        view.setUint32(56, 10, true);
        return new Blob([bytes]);
      })(),
    ],
  ])("gives no result for %s", async (_, file) => {
    expect(await readZipDirectory(file)).toBeNull();
  });
});

describe("launchCandidates", () => {
  const entries = (names: string[]): ZipEntry[] =>
    names.map((name) => ({ name, size: 1, isDirectory: name.endsWith("/") }));

  it("puts helper programs last and shallower paths first", () => {
    expect(
      launchCandidates(
        entries(["setup.exe", "Game/Game.exe", "bin/Game.exe", "Game.exe", "redist/vc_redist.x64.exe", "README.txt"]),
        "windows",
      ),
    ).toEqual(["Game.exe", "bin/Game.exe", "Game/Game.exe", "setup.exe", "redist/vc_redist.x64.exe"]);
  });

  it("offers Game/Game.exe before setup.exe", () => {
    expect(launchCandidates(entries(["setup.exe", "Game/Game.exe"]), "windows")[0]).toBe("Game/Game.exe");
  });

  it("names each macOS bundle once", () => {
    expect(
      launchCandidates(
        entries(["My Game.app/", "My Game.app/Contents/MacOS/game", "Tools/Crashpad Helper.app/Contents/x", "lib.dylib"]),
        "macos",
      ),
    ).toEqual(["My Game.app", "Tools/Crashpad Helper.app"]);
  });
});
