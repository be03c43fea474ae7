/*
 * Logs ad events and schedules new attempts after failed loads. Interstitial and rewarded ads each
 * have a counter of failures in a row: the failure handler raises it and waits for RetryDelay
 * before calling the load method, and the loaded handler resets it. The load methods are empty
 * here, so a retry goes no further.
 */
#include "publisher/max.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace hush {

max* max::Instance() {
    // The search runs only while no component is cached. The result is null when no engine is
    // running or none is found.
    if (!instance_ && Engine::HasCurrent()) instance_ = Engine::Current().FindComponent<max>();
    return instance_.get();
}

void max::OnDestroy() {
    // Another instance's end leaves the cached one in place.
    if (instance_ == this) instance_.reset();
}

// No ad service is linked into this build: the banner (black background) and the MREC are never made.
void max::InitializeBannerAds() { Log::Info(Str("Banner ad unit ", bannerAdUnitId, ": no ad service")); }
void max::InitializeMRecAds() { Log::Info(Str("MREC ad unit ", mrecAdUnitId, ": no ad service")); }

// The count is clamped to 0..6 before doubling: 1 failure gives 2 seconds, 3 give 8, and 6 or more
// give 64.
float max::RetryDelay(int failures) { return std::pow(2.0f, static_cast<float>(std::min(6, std::max(0, failures)))); }

void max::OnInterstitialLoaded() {
    Log::Info("Interstitial loaded");
    interstitialRetryAttempt = 0;
}

void max::OnInterstitialLoadFailed(int errorCode) {
    // Raised before the delay is worked out, so the first failure waits 2 seconds, not 1.
    ++interstitialRetryAttempt;
    Log::Info(Str("Interstitial failed to load with error code: ", errorCode));
    // The method is given by name, so renaming LoadInterstitial means changing this text too.
    Invoke("LoadInterstitial", RetryDelay(interstitialRetryAttempt));
}

void max::OnRewardedAdLoaded() {
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void max::OnRewardedAdLoadFailed(int errorCode) {
    // Counted apart from interstitials, so failures of one kind do not lengthen the other's wait.
    ++rewardedRetryAttempt;
    Log::Info(Str("Rewarded ad failed to load with error code: ", errorCode));
    Invoke("LoadRewardedAd", RetryDelay(rewardedRetryAttempt));
}

void max::OnBannerAdClicked() { Log::Info("Banner ad clicked"); }

void max::Register() {
    Registry::Instance()
        .Add<max>("max")
        .Field("bannerAdUnitId", &max::bannerAdUnitId)
        .Field("mrecAdUnitId", &max::mrecAdUnitId)
        .Action("InitializeBannerAds", &max::InitializeBannerAds)
        .Action("InitializeMRecAds", &max::InitializeMRecAds)
        .Action("LoadInterstitial", &max::LoadInterstitial)
        .Action("ShowInterstitial", &max::ShowInterstitial)
        .Action("LoadRewardedAd", &max::LoadRewardedAd)
        .Action("ShowRewardedAd", &max::ShowRewardedAd)
        .Action("ShowBanner", &max::ShowBanner)
        .Action("HideBanner", &max::HideBanner)
        .Action("ShowMRec", &max::ShowMRec)
        .Action("HideMRec", &max::HideMRec)
        .Action("OnInterstitialLoaded", &max::OnInterstitialLoaded)
        .Action("OnInterstitialLoadFailed", &max::OnInterstitialLoadFailed)
        .Action("OnRewardedAdLoaded", &max::OnRewardedAdLoaded)
        .Action("OnRewardedAdLoadFailed", &max::OnRewardedAdLoadFailed)
        .Action("OnBannerAdClicked", &max::OnBannerAdClicked);
}

}  // namespace hush
