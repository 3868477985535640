import { useRef, useState, type DragEvent, type ReactNode } from "react";
import { cn } from "../../ui/cn";

interface ImagePickerProps {
  disabled?: boolean;
  onFile: (file: File) => void;
  className?: string;
  label: string;
  children: ReactNode;
}

/** A drop area that also opens the file chooser; takes one image file. */
export function ImagePicker({ disabled, onFile, className, label, children }: ImagePickerProps) {
  const input = useRef<HTMLInputElement>(null);
  const [dragging, setDragging] = useState(false);

  const take = (files: FileList | null) => {
    const image = Array.from(files ?? []).find((file) => file.type.startsWith("image/"));
    if (image) onFile(image);
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setDragging(false);
    if (!disabled) take(event.dataTransfer.files);
  };

  return (
    <div
      onDragOver={(event) => {
        event.preventDefault();
        if (!disabled) setDragging(true);
      }}
      onDragLeave={() => setDragging(false)}
      onDrop={onDrop}
      className={cn(className, dragging && "ring-2 ring-brand-500")}
    >
      {children}
      <button
        type="button"
        disabled={disabled}
        onClick={() => input.current?.click()}
        className="absolute inset-0 z-0 disabled:cursor-not-allowed"
        aria-label={label}
      />
      <input
        ref={input}
        type="file"
        accept="image/*"
        hidden
        disabled={disabled}
        onChange={(event) => {
          take(event.target.files);
          event.target.value = "";
        }}
      />
    </div>
  );
}
