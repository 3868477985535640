// What the marketplace service answers. Amounts are TALVO wei as decimal strings.

export interface NftAttribute {
  trait_type: string;
  value: string | number;
}

export interface NftCollection {
  name?: string;
  image?: string;
  description?: string;
}

/** 21: in use in a game; 22: listed on the marketplace; 23: in the wallet. */
export type NftPosition = 21 | 22 | 23;

export interface Nft {
  tokenId: string | number;
  nftCA: string;
  name?: string;
  image?: string;
  animation_url?: string | null;
  /** The current owner. */
  address?: string;
  createdAt?: string | number;
  lastPrice?: string | null;
  position?: NftPosition | number;
  features?: { registerable?: boolean };
  attributes?: NftAttribute[];
  collection?: NftCollection | null;
}

export interface Bid {
  bidIdx: number | string;
  bidder: string;
  price: string;
  withdraw: boolean;
  createdAt?: string | number;
}

export interface Auction {
  auctionIdx: number | string;
  nftCA: string;
  tokenId: string | number;
  nft?: Nft | null;
  collection?: NftCollection | null;
  /** The seller. */
  address: string;
  startingBid: string;
  highestBid: string;
  bidders?: number;
  expireAt: string | number;
  complete: boolean;
  createdAt?: string | number;
  biddings?: Bid[];
}

export interface NftEvent {
  eventName: string;
  from?: string | null;
  to?: string | null;
  price?: string | null;
  createdAt?: string | number;
  txHash?: string;
}

export interface Trade {
  txHash: string;
  from: string;
  to: string;
  price?: string | null;
  createdAt?: string | number;
  nft?: { image?: string; name?: string; tokenId?: string | number } | null;
  collection?: { name?: string } | null;
}

export interface SaleStats {
  nftSaleCount24?: number;
  nftSaleCount168?: number;
  nftSaleVolume24?: string;
  nftSaleVolume168?: string;
}

export interface LandTotals {
  totalAmount: number;
  soldAmount: number;
  totalVolume: string | number;
}

export interface LandCollectionSummary {
  collectionId?: string | number;
  id?: string | number;
  name: string;
  image?: string;
  imageUrl?: string;
  totalVolume?: string | number;
  price?: string | number;
  soldAmount?: number;
  totalAmount?: number;
}

export interface LandCollectionPage {
  name: string;
  description?: string;
  imageUrl?: string;
  totalVolume?: string | number;
  nftOnSale?: number;
  landCount?: number;
  genesisPass?: unknown[];
  nfts: { tokenId: string | number; name: string; image?: string; price?: string | number; sold: boolean }[];
}

export interface LandNft {
  name: string;
  image?: string;
  price?: string | number;
  sold: boolean;
  owner?: string | null;
  description?: string;
  attributes?: NftAttribute[];
  web3?: boolean;
  genesisPass?: unknown[];
}

export interface DropCollection {
  nftCA: string;
  name: string;
  description?: string;
  /** Whole TALVO per token. */
  price: string | number;
  soldAmount: number;
  totalAmount: number;
  image?: string;
  animation?: string;
  attributes?: NftAttribute[];
  nfts: { tokenId: number | string; name: string }[];
}

export interface DropProject {
  id: number;
  path: string;
  onSale: boolean;
  projectName: string;
  collectionCount: number;
  image?: string;
  animation?: string;
  tags?: string[];
  priceRange?: string;
  salePeriod?: string;
  about?: string;
  collections: DropCollection[];
}
