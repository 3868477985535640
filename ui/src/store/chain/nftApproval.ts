// Whether an operator (the auction contract, the play registry) may move all of an owner's NFTs of one
// collection: read from the NFT contract before offering the approval step.
import { chainProvider, type ChainNode } from "./chainProvider";
import { erc721Interface } from "./contracts";

export async function isApprovedForAll(
  { nftContract, owner, operator }: { nftContract: string; owner: string; operator: string },
  node: Pick<ChainNode, "call"> = chainProvider,
): Promise<boolean> {
  const answer = await node.call({ to: nftContract, data: erc721Interface.encodeFunctionData("isApprovedForAll", [owner, operator]) });
  const [approved] = erc721Interface.decodeFunctionResult("isApprovedForAll", answer);
  return Boolean(approved);
}
