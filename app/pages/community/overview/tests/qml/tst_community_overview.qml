import QtQuick
import QtTest
import Korvella.Design
import Korvella.Components
import Korvella.CommunityOverview
import Korvella.OverviewTest

Item {
    id: root
    width: 480
    height: 900

    Component { id: overviewPage; CommunityOverviewPage { width: 480; height: 900; communityId: "700" } }
    Component { id: bannerPage; CommunityBannerSettingsPage { width: 480; height: 760; communityId: "700" } }

    TestCase {
        name: "CommunityOverviewPages"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }
        function init() { OverviewTest.clear() }

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(OverviewTest.path(name)); saved = true })
            tryVerify(() => saved, 5000)
            verify(ok, "saved " + name)
        }
        function part(item, name) { return findChild(item, name) }
        function open(component, flags, owner) {
            OverviewTest.seed(flags, owner)
            const page = createTemporaryObject(component, root)
            verify(page)
            tryVerify(() => page.model.found, 5000)
            waitForRendering(page, 1000)
            return page
        }
        function closed(page) {
            let done = false
            page.closeRequested.connect(() => done = true)
            return () => done
        }

        function test_saving_untouched_sends_nothing_and_closes() {
            const page = open(overviewPage, 0, "42")
            compare(page.formState.values.name, "Korvella Demo")
            compare(part(page, "welcomeChannelRow").trailingText, "general")
            verify(part(page, "disbandRow").visible, "the owner sees the way out")
            save(page, "community_overview.png")
            const isClosed = closed(page)
            mouseClick(part(page, "overviewSave"))
            tryVerify(isClosed, 5000)
            compare(OverviewTest.patches().length, 0)
            compare(OverviewTest.toasts, ["Successfully saved"])
        }

        function test_only_the_changed_fields_are_sent() {
            // verified: an introduction alone asks no review question
            const page = open(overviewPage, 0x40, "42")
            verify(part(page, "verifiedNote").visible)
            page.formState.setFieldValue("description", "Now with a new introduction.")
            const isClosed = closed(page)
            mouseClick(part(page, "overviewSave"))
            tryVerify(isClosed, 5000)
            compare(OverviewTest.patches(), ['{"description":"Now with a new introduction."}'])
        }

        function test_name_rules_gate_save() {
            const page = open(overviewPage, 0, "1")
            verify(!part(page, "disbandRow").visible, "a non-owner has no transfer or disband")
            verify(!part(page, "transferRow").visible)
            page.formState.setFieldValue("name", "")
            tryVerify(() => !part(page, "overviewSave").enabled)
            compare(page.formState.errors.name, "Community Name")
            page.formState.setFieldValue("name", "x".repeat(201))
            compare(page.formState.errors.name, "The maximum length cannot be greater than 200 characters")
            verify(!part(page, "overviewSave").enabled)
            page.formState.setFieldValue("name", "x".repeat(200))
            verify(part(page, "overviewSave").enabled)
        }

        function test_welcome_channels_are_text_channels_only() {
            const page = open(overviewPage, 0, "42")
            compare(page.model.welcomeChoices().map(c => c.title).sort(), ["announcements-chat", "general"])
        }

        function test_a_name_arriving_follows_only_an_untouched_field() {
            const page = open(overviewPage, 0, "42")
            OverviewTest.renameFromService("Korvella Renamed")
            tryCompare(page.formState.values, "name", "Korvella Renamed")
            compare(Object.keys(page.formState.getPatchValues()).length, 0)
            page.formState.setFieldValue("name", "Mine")
            OverviewTest.renameFromService("Korvella Again")
            wait(50)
            compare(page.formState.values.name, "Mine")
        }

        function test_a_refusal_keeps_the_page_and_the_edits() {
            const page = open(overviewPage, 0, "42")
            OverviewTest.refuse(1001, "Not now")
            page.formState.setFieldValue("description", "Changed")
            const isClosed = closed(page)
            mouseClick(part(page, "overviewSave"))
            tryVerify(() => OverviewTest.toasts.indexOf("Not now") >= 0, 5000)
            tryVerify(() => !page.model.busy, 5000)
            verify(!isClosed())
            compare(page.formState.values.description, "Changed")
        }

        function test_banner_default_sends_only_the_flags() {
            const page = open(bannerPage, 0x44, "42")
            verify(page.custom)
            verify(!part(page, "bannerSave").enabled)
            mouseClick(part(page, "defaultBannerOption"), 10, 10)
            verify(!page.custom)
            verify(part(page, "bannerSave").enabled)
            // there and back again: nothing to save
            mouseClick(part(page, "customBannerOption"), 10, 10)
            verify(!part(page, "bannerSave").enabled)
            mouseClick(part(page, "defaultBannerOption"), 10, 10)
            save(page, "community_banner.png")
            const isClosed = closed(page)
            mouseClick(part(page, "bannerSave"))
            tryVerify(isClosed, 5000)
            compare(OverviewTest.patches(), ['{"flags":64}'])
            compare(OverviewTest.storedFlags(), 64)
        }
    }
}
