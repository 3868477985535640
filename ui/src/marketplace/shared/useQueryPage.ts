import { useSearchParams } from "react-router";
import { pageFromQuery } from "../format/pageButtons";

/** The page named by the address's `page` query, and a setter that writes it there. */
export function useQueryPage(): [number, (page: number) => void] {
  const [params, setParams] = useSearchParams();
  const page = pageFromQuery(params.get("page"));
  const setPage = (next: number) =>
    setParams((current) => {
      const updated = new URLSearchParams(current);
      updated.set("page", String(next));
      return updated;
    });
  return [page, setPage];
}
