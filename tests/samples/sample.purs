module Data.Inventory
  ( Item(..)
  , Inventory
  , restock
  , (-->)
  , main
  ) where

import Prelude

import Data.Array (filter, foldl, length, sortBy)
import Data.Foldable (for_)
import Data.Maybe (Maybe(..), fromMaybe)
import Data.String.CodeUnits (singleton)
import Effect (Effect)
import Effect.Console (log)

-- | An item in stock.  A doc comment with "quotes" and it's apostrophe.
newtype Item = Item { name :: String, count :: Int, price :: Number }

derive instance eqItem :: Eq Item

instance showItem :: Show Item where
  show (Item i) = "Item " <> show i.name <> " x" <> show i.count

type Inventory = Array Item

{- Block comments {- nest -} in PureScript,
   and "--" inside them is just text. -}

-- | `-->` moves stock from one item to another; "-->" is an operator, not a comment.
moveStock :: Int -> Item -> Item -> Item
moveStock n (Item from) (Item to') = Item to' { count = to'.count + min n from.count }

infixl 4 moveStock' as -->

moveStock' :: Item -> Item -> Item
moveStock' = moveStock 1

restock :: Int -> Inventory -> Inventory
restock threshold items = map refill items
  where
  refill item@(Item i)
    | i.count < threshold = Item i { count = threshold * 2 }
    | otherwise = item

totalValue :: Inventory -> Number
totalValue = foldl (\acc (Item i) -> acc + i.price * toNumber' i.count) 0.0
  where
  toNumber' :: Int -> Number
  toNumber' n = if n > 0 then 1.0e0 * toNum n else 0.0
  toNum _ = 1.0

-- Characters and escapes: a quote char, a tab, a hex escape.
quote :: Char
quote = '\''

tab :: String
tab = "col1\tcol2\x2603 \"done\""

rawPath :: String
rawPath = """C:\data\inventory -- not a comment"""

-- dataSet and lettered are names with keyword prefixes.
dataSet :: Inventory
dataSet =
  [ Item { name: "bolt", count: 1_200, price: 0.05 }
  , Item { name: "nut", count: 0x40, price: 2.5e-2 }
  , Item { name: "gear", count: 3, price: 12.0 }
  ]

lettered :: Maybe String
lettered = Just (singleton quote)

main :: Effect Unit
main = do
  let stocked = restock 10 dataSet
      cheap = filter (\(Item i) -> i.price < 1.0) stocked
  for_ stocked \item -> log (show item)
  log $ "cheap items: " <> show (length cheap)
  log $ fromMaybe "none" lettered <> tab <> rawPath
  ado
    a <- pure 1
    b <- pure 2
    in unit
