#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

// What a publication carries: nothing, a bool or an int. Publisher and subscribers of a topic
// agree on which; the hub never looks inside.
using ObserverData = std::optional<std::variant<bool, std::int32_t>>;

// The game's string-keyed publish/subscribe hub. Delivery is synchronous, in subscription
// order. Subscribers add in their start step and remove, with an equal callback, in their
// destruction step.
class Observer : public Singleton<Observer> {
public:
    // A subscriber's member function bound to the subscriber: CallBackObserver(this,
    // &Class::Method). Two callbacks are equal when both the object and the method are.
    class CallBackObserver {
    public:
        template <class Target, class Owner>
        requires std::is_base_of_v<Owner, Target> CallBackObserver(
            Target* target, void (Owner::*method)(ObserverData))
            : binding(std::make_shared<MemberBinding<Owner>>(target, method)) {}

        void operator()(const ObserverData& data) const;
        friend bool operator==(const CallBackObserver& a, const CallBackObserver& b);

    private:
        struct Binding {
            virtual ~Binding() = default;
            virtual void Invoke(const ObserverData& data) const = 0;
            virtual bool Equals(const Binding& other) const = 0;
            // Set for scene objects: a subscriber destroyed without removing itself is not
            // called into after its memory is gone.
            std::shared_ptr<engine::Liveness> life;
        };

        template <class Owner>
        struct MemberBinding final : Binding {
            MemberBinding(Owner* target, void (Owner::*method)(ObserverData))
                : target(target), method(method) {
                if constexpr (std::is_base_of_v<engine::Object, Owner>) {
                    life = target->LivenessBlock();
                }
            }
            void Invoke(const ObserverData& data) const override { (target->*method)(data); }
            bool Equals(const Binding& other) const override {
                const auto* same = dynamic_cast<const MemberBinding*>(&other);
                return same && same->target == target && same->method == method;
            }

            Owner* target;
            void (Owner::*method)(ObserverData);
        };

        std::shared_ptr<const Binding> binding;
    };

    // Appends; the same callback added twice is called twice.
    void AddObserver(std::string_view topicName, CallBackObserver callbackObserver);
    // Removes the first equal callback, if any.
    void RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
    // Calls every callback of the topic in order. A throwing callback ends the delivery and
    // the error reaches the caller; a callback that changes this topic's subscriptions makes
    // the delivery stop with InvalidOperationError. Other topics may change freely.
    void Notify(std::string_view topicName, ObserverData Data);
    void Notify(std::string_view topicName);

private:
    struct Topic {
        std::vector<CallBackObserver> callbacks;
        // Bumped on every change, so a delivery can tell that its list moved under it.
        std::uint64_t changes = 0;
    };

    Topic& CreateListObserverForTopic(std::string_view topicName);

    std::map<std::string, Topic, std::less<>> dictObserver;
};
