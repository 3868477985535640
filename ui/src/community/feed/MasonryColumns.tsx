import { motion } from "motion/react";
import type { ReactNode } from "react";
import { distributeToColumns, fadeInDelay, type ColumnCounts } from "../model/masonry";
import { useColumnCount } from "./useColumnCount";

interface MasonryColumnsProps<Item> {
  items: readonly Item[];
  itemKey: (item: Item) => string;
  renderItem: (item: Item) => ReactNode;
  counts: ColumnCounts;
  pageSize: number;
}

/** Items dealt into columns in turn; each card fades in after the ones before it on its page. */
export function MasonryColumns<Item>({ items, itemKey, renderItem, counts, pageSize }: MasonryColumnsProps<Item>) {
  const columns = distributeToColumns(
    items.map((item, index) => ({ item, index })),
    useColumnCount(counts),
  );
  return (
    <div className="flex items-start gap-4">
      {columns.map((column, columnIndex) => (
        <div key={columnIndex} className="flex min-w-0 flex-1 flex-col gap-4">
          {column.map(({ item, index }) => (
            <motion.div
              key={itemKey(item)}
              initial={{ opacity: 0, y: 8 }}
              animate={{ opacity: 1, y: 0 }}
              transition={{ delay: fadeInDelay(index, pageSize), duration: 0.25 }}
            >
              {renderItem(item)}
            </motion.div>
          ))}
        </div>
      ))}
    </div>
  );
}
