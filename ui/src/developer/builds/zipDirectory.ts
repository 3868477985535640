// Reads a ZIP archive's central directory from the end of the file, without reading the archive's body:
// the names and uncompressed sizes of its entries. Any damage gives no result.

export interface ZipEntry {
  name: string;
  size: number;
  isDirectory: boolean;
}

const END_SIGNATURE = 0x06054b50;
const ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
const ZIP64_END_SIGNATURE = 0x06064b50;
const ENTRY_SIGNATURE = 0x02014b50;
const END_RECORD_BYTES = 22;
const MAX_TAIL_BYTES = END_RECORD_BYTES + 0xffff + 20;
const SATURATED = 0xffffffff;

async function readBytes(file: Blob, start: number, length: number): Promise<DataView> {
  if (start < 0 || start + length > file.size) throw new RangeError("outside the file");
  return new DataView(await file.slice(start, start + length).arrayBuffer());
}

const u64 = (view: DataView, at: number) => Number(view.getBigUint64(at, true));

async function locateDirectory(file: Blob): Promise<{ offset: number; size: number } | null> {
  const tailLength = Math.min(file.size, MAX_TAIL_BYTES);
  const tailStart = file.size - tailLength;
  const tail = await readBytes(file, tailStart, tailLength);
  let end = -1;
  for (let at = tailLength - END_RECORD_BYTES; at >= 0; at--) {
    if (tail.getUint32(at, true) === END_SIGNATURE) {
      end = at;
      break;
    }
  }
  if (end < 0) return null;
  let size = tail.getUint32(end + 12, true);
  let offset = tail.getUint32(end + 16, true);
  if (size === SATURATED || offset === SATURATED) {
    const locatorAt = tailStart + end - 20;
    const locator = await readBytes(file, locatorAt, 20);
    if (locator.getUint32(0, true) !== ZIP64_LOCATOR_SIGNATURE) return null;
    const record = await readBytes(file, u64(locator, 8), 56);
    if (record.getUint32(0, true) !== ZIP64_END_SIGNATURE) return null;
    size = u64(record, 40);
    offset = u64(record, 48);
  }
  return { offset, size };
}

function zip64Size(view: DataView, at: number, length: number): number | null {
  for (let field = at; field + 4 <= at + length; ) {
    const id = view.getUint16(field, true);
    const dataLength = view.getUint16(field + 2, true);
    if (id === 1 && dataLength >= 8) return u64(view, field + 4);
    field += 4 + dataLength;
  }
  return null;
}

export async function readZipDirectory(file: Blob): Promise<ZipEntry[] | null> {
  try {
    const place = await locateDirectory(file);
    if (!place || place.size === 0 || place.offset + place.size > file.size) return null;
    const directory = await readBytes(file, place.offset, place.size);
    const decoder = new TextDecoder();
    const entries: ZipEntry[] = [];
    for (let at = 0; at + 46 <= directory.byteLength && directory.getUint32(at, true) === ENTRY_SIGNATURE; ) {
      let size = directory.getUint32(at + 24, true);
      const nameLength = directory.getUint16(at + 28, true);
      const extraLength = directory.getUint16(at + 30, true);
      const commentLength = directory.getUint16(at + 32, true);
      const nameBytes = new Uint8Array(directory.buffer, directory.byteOffset + at + 46, nameLength);
      const name = decoder.decode(nameBytes).replaceAll("\\", "/");
      if (size === SATURATED) size = zip64Size(directory, at + 46 + nameLength, extraLength) ?? size;
      const isDirectory = name.endsWith("/");
      entries.push({ name, size: isDirectory ? 0 : size, isDirectory });
      at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
  } catch {
    return null;
  }
}

export const installSizeOf = (entries: ZipEntry[]) => entries.reduce((sum, entry) => sum + entry.size, 0);
