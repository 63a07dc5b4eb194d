// Values as the core hands them to the page.

// A list from the core: a plain array, or a bound vector (which is freed here).
export function list(value) {
  if (Array.isArray(value)) return value;
  const items = [];
  for (let i = 0; i < value.size(); i++) items.push(value.get(i));
  if (value.delete) value.delete();
  return items;
}
