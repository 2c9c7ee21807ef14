-- Sample: a table, a query and comments.
/* A block comment with 'quotes' */
CREATE TABLE orders (
    id INTEGER PRIMARY KEY,
    customer VARCHAR(100) NOT NULL,
    total DECIMAL(10, 2) DEFAULT 0.00,
    created_at TIMESTAMP
);

select customer, count(*) as order_count, sum(total)
  from orders
 where customer <> 'It''s -- not a comment'
   and total > 1.5e2
   and id = :id
 group by customer
 order by order_count desc;
