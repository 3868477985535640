import { useWindowWidth } from "../../core/ui/useWindowWidth";
import { columnCountFor, type ColumnCounts } from "../model/masonry";

/** The feed's column count at the current viewport width, following resizes. */
export function useColumnCount(counts: ColumnCounts): number {
  return columnCountFor(useWindowWidth(), counts);
}
