import type { NftAttribute } from "../service/types";

export function Attributes({ attributes }: { attributes?: NftAttribute[] }) {
  if (!attributes?.length) return null;
  return (
    <section>
      <h2 className="mb-2 text-lg font-semibold">Attributes</h2>
      <div className="grid grid-cols-2 gap-2 sm:grid-cols-3">
        {attributes.map((attribute) => (
          <div key={`${attribute.trait_type}:${attribute.value}`} className="surface p-3">
            <p className="text-muted text-xs">{attribute.trait_type}</p>
            <p className="font-medium">{String(attribute.value)}</p>
          </div>
        ))}
      </div>
    </section>
  );
}
