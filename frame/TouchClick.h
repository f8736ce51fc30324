// Hooks a handler to a touch item's click (a touch that ends as a click).
// Items that raise no click yet get no handler; their taps come through once
// the item does.
#pragma once

template <class Item, class Owner>
void ListenTouchClick(Item& item, Owner* owner, void (Owner::*handler)()) {
    if constexpr (requires { item.MyOnTouchClick.Add(owner, handler); })
        item.MyOnTouchClick.Add(owner, handler);
}
