import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.CommunityPreferences
import Korvella.NotificationTest

Item {
    id: root
    width: 900
    height: 760

    Component { id: communityPage; CommunityNotificationSettingsPage { x: 40; y: 20; communityId: "700" } }
    Component { id: channelPage; ChannelNotificationSettingsPage { x: 40; y: 20 } }
    Component { id: browsePage; BrowseChannelsPage { x: 40; y: 0; communityId: "700" } }
    Component { id: subscribedPage; ChannelSubscribedListPage { width: 480; height: 640; channelId: "703" } }
    Component { id: subscribePage; SubscribeChannelPage { x: 24; y: 24; sourceChannelId: "701" } }
    Component { id: categoryPage; CategoryNotificationSettingsPage { width: 480; height: 300 } }
    // A phone's browser: full pages without buttons.
    Item { id: phone; x: 0; y: 0; width: 375; height: 740 }
    Component { id: phoneCommunityPage; CommunityNotificationSettingsPage { mobile: true; communityId: "700" } }
    Component { id: phoneChannelPage; ChannelNotificationSettingsPage { mobile: true } }
    Component { id: phoneBrowsePage; BrowseChannelsPage { mobile: true; communityId: "700" } }

    KorvellaTestCase {
        name: "CommunityNotificationPages"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            NotificationTest.seed()
        }
        function init() { NotificationTest.clear() }

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(NotificationTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function part(item, name) { return findChild(item, name) }
        function flip(item) {
            const sw = part(item, "switchControl") || item
            mouseClick(sw, sw.width - 20, sw.height / 2)
        }
        function open(component, props) {
            const page = createTemporaryObject(component, root, props || {})
            verify(page)
            waitForRendering(page, 1000)
            return page
        }

        function test_a_community_page_lists_overrides_and_saves_the_mute() {
            const page = open(communityPage)
            compare(part(page, "communityNotificationName").text, "Korvella Demo")
            tryCompare(page.overrides, "count", 2, 10000)
            // the voice channel's level is never an override; the muted category reads "Muted"
            verify(part(page, "override_702") !== null)
            verify(part(page, "override_703") !== null)
            verify(part(page, "override_704") === null)
            compare(part(page, "override_702").trailingText, "Muted")
            compare(part(page, "override_703").trailingText, "Nothing")
            verify(!part(page, "levelSection").disabled)

            page.form.setMuted(true)
            tryVerify(() => part(page, "muteDuration").visible, 10000)
            verify(part(page, "levelSection").disabled)
            compare(page.form.closedText, "Mute for 1 hour")
            compare(part(part(page, "muteDurationMenu"), "dropdownText").text, "Mute for 1 hour")
            waitForRendering(page, 1000)
            save(page, "community_notification_settings.png")

            let closed = false
            page.closeRequested.connect(() => closed = true)
            mouseClick(part(page, "communityNotificationSave"))
            tryVerify(() => closed, 10000)
            const bodies = NotificationTest.patches()
            compare(bodies.length, 1)
            const sent = JSON.parse(bodies[0]).communities["700"]
            compare(sent.community_mute.duration, 3600)
            compare(sent.community_notification, 1)
            compare(sent.suppress_everyone, false)
            verify(NotificationTest.storedCommunityMuted())

            const again = open(communityPage)
            verify(again.form.muted)
            NotificationTest.clearCommunityMute()
        }

        function test_b_a_refused_save_keeps_the_dialog_and_a_running_mute_ends_by_itself() {
            NotificationTest.storeCommunityMute(4)
            const page = createTemporaryObject(communityPage, root)
            verify(page.form.muted)
            // the stored mute ends while the dialog is open: the switch turns off, nothing is stored
            tryVerify(() => !part(page, "levelSection").disabled && !part(page, "muteDuration").visible, 10000)
            verify(!page.form.muted)
            compare(NotificationTest.patches().length, 0)

            NotificationTest.refuseSettings("Settings are locked")
            let closed = false
            page.closeRequested.connect(() => closed = true)
            page.form.suppressEveryone = true
            mouseClick(part(page, "communityNotificationSave"))
            tryCompare(NotificationTest, "toasts", ["Settings are locked"], 10000)
            verify(!closed)
            verify(page.form.suppressEveryone)
            NotificationTest.clearCommunityMute()
        }

        function test_c_channel_page_stores_each_change_and_shows_the_stored_value_on_refusal() {
            const page = open(channelPage, { channelId: "703" })
            verify(page.form.present)
            compare(page.form.channelName, "announcements-chat")
            verify(part(page, "muteSection").visible)
            compare(page.form.level, 2)
            verify(!part(page, "resetAll").resolvedDisabled)
            waitForRendering(page, 1000)
            save(page, "channel_notification_settings.png")

            mouseClick(part(page, "level_0"))
            const expected = JSON.stringify({communities: {"700": {channel_override: {"703": {notification: 0}}}}})
            tryVerify(() => NotificationTest.patches().length === 1 && NotificationTest.patches()[0] === expected, 10000)

            NotificationTest.refuseSettings("Not now")
            mouseClick(part(page, "level_1"))
            tryCompare(NotificationTest, "toasts", ["Not now"], 10000)
            compare(page.form.level, 0)
            compare(NotificationTest.storedChannelLevel("703"), 0)
        }

        function test_d_a_category_has_no_mute_and_a_muted_community_greys_the_levels() {
            NotificationTest.storeCommunityMute(3600)
            const page = open(channelPage, { channelId: "702" })
            verify(page.form.category)
            verify(!part(page, "muteSection").visible)
            verify(part(page, "levelSection").disabled)
            compare(part(page, "levelSection").tips,
                    "The community is currently muted. You cannot change the settings until the community mute status is canceled.")
            // only a level of its own makes "Reset All Changes" available
            verify(part(page, "resetAll").resolvedDisabled)
            NotificationTest.clearCommunityMute()
            tryCompare(part(page, "levelSection"), "tips", "", 10000)
        }

        function test_e_an_unknown_channel_gives_an_empty_page_and_the_category_placeholder_its_title() {
            const page = open(channelPage, { channelId: "999" })
            verify(!page.form.present)
            const placeholder = open(categoryPage)
            waitForRendering(placeholder, 1000)
            save(placeholder, "category_notification_settings.png")
        }

        function test_f_visibility_stores_only_changed_drafts_and_follows_categories() {
            NotificationTest.clear()
            const page = open(browsePage)
            tryVerify(() => page.channels.count === 4, 10000)
            const general = part(page, "visibility_701")
            verify(part(general, "visibilityRow").value)
            // the followed category ticks and locks its channel
            verify(part(part(page, "visibility_703"), "visibilityRow").resolvedDisabled)
            waitForRendering(page, 1000)
            save(page, "browse_channels.png")

            // untick and tick again: nothing to store
            page.channels.setVisible("701", false)
            page.channels.setVisible("701", true)
            // unfollowing the category frees its channel
            page.channels.setVisible("702", false)
            verify(!part(part(page, "visibility_703"), "visibilityRow").resolvedDisabled)
            page.channels.setVisible("702", true)
            page.channels.setVisible("701", false)
            let closed = false
            page.closeRequested.connect(() => closed = true)
            mouseClick(part(page, "browseChannelsSave"))
            tryVerify(() => closed, 10000)
            const bodies = NotificationTest.patches()
            compare(bodies.length, 1)
            compare(JSON.parse(bodies[0]), {communities: {"700": {channel_override: {"701": {flags: 2}}}}})
        }

        function test_g_visibility_search_and_a_refused_save() {
            const page = open(browsePage)
            tryVerify(() => page.channels.count === 4, 10000)
            page.channels.search("Archive")
            compare(page.channels.count, 1)
            verify(part(page, "visibility_702") !== null)
            page.channels.search("nothing like it")
            compare(page.channels.count, 0)
            verify(part(page, "browseChannelsEmpty").visible)
            page.channels.search("")

            NotificationTest.refuseSettings("Not allowed")
            page.channels.setVisible("703", true)
            page.channels.setVisible("702", false)
            page.channels.setVisible("703", false)
            let closed = false
            page.closeRequested.connect(() => closed = true)
            mouseClick(part(page, "browseChannelsSave"))
            tryCompare(NotificationTest, "toasts", ["Not allowed"], 10000)
            verify(!closed)
            // the first refusal ends the saving
            compare(NotificationTest.patches().length, 1)
        }

        function test_h_subscriptions_list_and_unsubscribe() {
            NotificationTest.seedSubscriptions()
            const page = open(subscribedPage)
            tryCompare(page.subscriptions, "count", 2, 10000)
            compare(page.subscriptions.status, "noMore")
            waitForRendering(page, 1000)
            save(page, "channel_subscribed_list.png")
            // the blank "next" ended paging: reaching the end asks nothing more
            NotificationTest.clear()
            page.subscriptions.loadMore()
            wait(100)
            compare(NotificationTest.subscriptionCalls().length, 0)

            // "unsubscribe" asks first: dismissing the question sends nothing, its OK sends the cancellation
            const unsubscribeOf = (id) => part(part(page, "subscription_" + id), "unsubscribe")
            mouseClick(unsubscribeOf("901"))
            tryVerify(() => NotificationTest.confirmationTitle() === "Unsubscribe Confirmation", 10000)
            NotificationTest.dismiss()
            wait(100)
            compare(NotificationTest.subscriptionCalls().length, 0)
            compare(page.subscriptions.count, 2)
            mouseClick(unsubscribeOf("901"))
            tryVerify(() => NotificationTest.confirmationTitle() === "Unsubscribe Confirmation", 10000)
            verify(NotificationTest.confirm())
            tryCompare(page.subscriptions, "count", 1, 10000)
            compare(NotificationTest.subscriptionCalls(), ["DELETE /v2/channels/subscriptions"])
            compare(NotificationTest.confirmationTitle(), "")
            // a refusal keeps the card and the question, and toasts
            NotificationTest.refuse("ChannelApi.cancelSubscribe", "Not yours")
            mouseClick(unsubscribeOf("902"))
            tryVerify(() => NotificationTest.confirmationTitle() === "Unsubscribe Confirmation", 10000)
            verify(!NotificationTest.confirm(), "the refusal reaches the sheet")
            tryCompare(NotificationTest, "toasts", ["Not yours"], 10000)
            compare(NotificationTest.confirmationTitle(), "Unsubscribe Confirmation")
            compare(page.subscriptions.count, 1)
            NotificationTest.dismiss()
            NotificationTest.clear()
            page.subscriptions.cancelSubscription("902")
            tryVerify(() => part(page, "subscriptionsEmpty").visible, 10000)
        }

        function test_i_subscribe_picker_offers_managed_channels_and_saves_once() {
            NotificationTest.seedSubscriptions()
            const page = open(subscribePage)
            tryCompare(page.picker, "status", "noMore", 10000)
            compare(page.picker.communityName, "Korvella Demo")
            compare(page.picker.count, 1)
            verify(part(page, "candidate_703") !== null)
            verify(!part(page, "subscribeSave").enabled)
            page.picker.chosen = "703"
            waitForRendering(page, 1000)
            save(page, "subscribe_channel_picker.png")
            NotificationTest.clear()
            page.picker.save()
            page.picker.save()
            tryCompare(NotificationTest, "toasts", ["Successfully saved"], 10000)
            compare(NotificationTest.subscriptionCalls(), ["POST /v1/channels/subscriptions"])
            // a phone's browser shows the picker as a bottom sheet, the desktop as a dialog
            verify(NotificationTest.pickerLocation(true).indexOf("/modal-sheet") === 0)
            verify(NotificationTest.pickerLocation(false).indexOf("/dialog") === 0)
        }

        function openPhone(component, props) {
            const page = createTemporaryObject(component, phone, props || {})
            verify(page)
            waitForRendering(page, 1000)
            return page
        }
        function communitySent(i) { return JSON.parse(NotificationTest.patches()[i]).communities["700"] }

        // Each change goes by itself; the mute through the row's sheet; a refusal shows the stored value.
        function test_j_phone_community_page_stores_each_change() {
            const page = openPhone(phoneCommunityPage)
            verify(!part(page, "communityNotificationSave").visible)
            const row = part(page, "muteRow")
            compare(row.trailingText, "Not configured")
            compare(part(page, "muteLine").text, "Muting a community prevents un read indicators and notifications from appearing unless you are mentioned.")
            const section = part(page, "muteLevelSection")
            compare(section.muteSheetItems().map(i => i.label),
                    ["15 minutes", "1 hour", "3 hours", "8 hours", "24 hours", "Until turn it back on"])

            mouseClick(row)
            tryVerify(() => NotificationTest.location().indexOf("/dialog") >= 0, 10000)
            NotificationTest.answer(1)
            tryVerify(() => NotificationTest.patches().length === 1, 10000)
            const mute = communitySent(0)
            compare(Object.keys(mute), ["community_mute"])
            compare(mute.community_mute.duration, 3600)
            verify(NotificationTest.storedCommunityMuted())
            tryCompare(row, "trailingText", "1 hour", 10000)
            verify(part(page, "muteLine").text.indexOf("You have muted this community until <font") === 0)
            verify(part(page, "levelSection").disabled)
            waitForRendering(page, 1000)
            save(page, "community_notification_settings_phone.png")

            // "Unmute" leads the sheet while the mute runs; the endless mute has its own sentence
            compare(section.muteSheetItems()[0].label, "Unmute")
            verify(section.muteSheetItems()[0].dangerous)
            page.form.chooseDuration(5)
            tryVerify(() => NotificationTest.patches().length === 2, 10000)
            compare(communitySent(1).community_mute, {duration: -1})
            compare(part(page, "muteLine").text, "You have muted this community")
            mouseClick(row)
            tryVerify(() => NotificationTest.location().indexOf("/dialog") >= 0, 10000)
            NotificationTest.answer(-1)
            tryVerify(() => NotificationTest.patches().length === 3, 10000)
            compare(communitySent(2).community_mute, {})
            compare(row.trailingText, "Not configured")

            flip(part(page, "suppressEveryone"))
            tryVerify(() => NotificationTest.patches().length === 4, 10000)
            compare(communitySent(3), {suppress_everyone: true})
            NotificationTest.refuseSettings("Settings are locked")
            flip(part(page, "suppressAllMentions"))
            tryCompare(NotificationTest, "toasts", ["Settings are locked"], 10000)
            verify(page.form.suppressAllMentions, "the stored value again")

            // "Add a Channel or Category" opens the channel list titled "New Override"
            mouseClick(part(page, "addOverride"))
            tryVerify(() => NotificationTest.location().indexOf("/channel_list") === 0, 10000)
            verify(NotificationTest.location().indexOf("title=New+Override") > 0, NotificationTest.location())
            NotificationTest.dismiss()
        }

        function test_k_phone_channel_page_mutes_through_its_row() {
            const page = openPhone(phoneChannelPage, { channelId: "703" })
            verify(page.form.present)
            compare(part(page, "muteRow").title, "Mute announcements-chat")
            page.form.chooseDuration(0)
            tryVerify(() => NotificationTest.patches().length === 1, 10000)
            compare(JSON.parse(NotificationTest.patches()[0]).communities["700"].channel_override["703"].mute.duration, 900)
            tryCompare(part(page, "muteRow"), "trailingText", "15 minutes", 10000)
            verify(part(page, "muteLine").text.indexOf("You have muted this channel until ") === 0)
            waitForRendering(page, 1000)
            save(page, "channel_notification_settings_phone.png")
            page.form.setMuted(false)
            tryVerify(() => NotificationTest.patches().length === 2, 10000)
            // a category keeps no mute row
            const category = openPhone(phoneChannelPage, { channelId: "702" })
            verify(!part(category, "muteRow").visible)
        }

        // No drafts: a tick is stored at once and shown from the stored value; a refusal shows it again.
        function test_l_phone_visibility_stores_each_tick() {
            const page = openPhone(phoneBrowsePage)
            tryVerify(() => page.channels.count === 4, 10000)
            verify(!part(page, "browseChannelsSave").visible)
            page.channels.setVisible("701", false)
            verify(!part(part(page, "visibility_701"), "visibilityRow").value, "shown from the stored value")
            tryVerify(() => NotificationTest.patches().length === 1, 10000)
            compare(JSON.parse(NotificationTest.patches()[0]), {communities: {"700": {channel_override: {"701": {flags: 2}}}}})
            waitForRendering(page, 1000)
            save(page, "browse_channels_phone.png")

            NotificationTest.refuseSettings("Not allowed")
            page.channels.setVisible("701", true)
            tryCompare(NotificationTest, "toasts", ["Not allowed"], 10000)
            tryVerify(() => !part(part(page, "visibility_701"), "visibilityRow").value, 10000)
            NotificationTest.clear()
            page.channels.setVisible("701", true)
            tryVerify(() => NotificationTest.patches().length === 1, 10000)
            verify(part(part(page, "visibility_701"), "visibilityRow").value)
        }
    }
}
